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

}  // namespace hr
