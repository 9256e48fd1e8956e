#include "platform/device/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hr {

void PersistentStorage::Flush() {
#ifdef __EMSCRIPTEN__
  // HR_FlushStorage (web/storage.js) queues one IndexedDB sync and reports a failure in the log.
  EM_ASM(if (typeof HR_FlushStorage == 'function') HR_FlushStorage(););
#endif
}

void PersistentStorage::AskToKeep([[maybe_unused]] const std::string& notice) {
#ifdef __EMSCRIPTEN__
  // HR_AskToKeep (web/storage.js) asks once per page load; the text is copied there.
  EM_ASM({ if (typeof HR_AskToKeep == 'function') HR_AskToKeep(UTF8ToString($0)); }, notice.c_str());
#endif
}

}  // namespace hr
