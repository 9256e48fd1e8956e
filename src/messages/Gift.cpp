#include "messages/Gift.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceInfo.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"

namespace hr {

HR_REGISTER_COMPONENT(Gift, Component) { t.Op("Proceed", &Gift::Proceed); }

void Gift::Proceed() {
  // Two presses before the panel is gone (two fingers in one frame) pay once.
  if (gameObject().IsDestroyed()) return;
  const std::string address = Engine::Get().scenes().settings().GetString(kStoreUrlSetting);
  if (!address.empty()) DeviceInfo::Get().OpenURL(address);
  GameData::SetCash(kGiftCash);
  GameObject::Destroy(&gameObject());
}

}  // namespace hr
