/*
 * Looks its key up once, in Start, so the text table has to be filled before that.
 */
#include "frontend/GetContent.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(GetContent, Component) { t.Field("ContentKey", &GetContent::ContentKey); }

void GetContent::Start() {
  auto* label = gameObject().GetComponent<Text>();
  // Without a label the key is not looked up.
  if (!label) {
    Log::Error(gameObject().Path() + ": GetContent needs a Text on the same object");
    return;
  }
  label->text = GamePlay::GetContent(ContentKey);
}

}  // namespace hr
