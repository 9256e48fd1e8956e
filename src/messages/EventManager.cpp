/*
 * Picks at most one message when the scene starts: the tip if its number is due, otherwise the
 * gift if that is due. The choice is written to the preferences and saved before the routine for
 * its template is started.
 */
#include "messages/EventManager.h"

#include "platform/core/Engine.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Prefs.h"
#include "platform/scene/LoadWhenPresent.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(EventManager, Component) { t.Field("TipIndex", &EventManager::TipIndex); }

std::string EventManager::TipTemplateName(int32_t index) { return "Tip_" + std::to_string(index); }

bool EventManager::GiftDue() {
  return DeviceInfo::Get().networkReachable() && GamePlay::SceneID == SceneList::kGarageNumber &&
         GameData::PlayTime > kGiftPlaySeconds && !Engine::Get().prefs().HasKey(kGiftKey);
}

void EventManager::Start() {
  Prefs& prefs = Engine::Get().prefs();
  std::string shown;
  // A missing key reads as 0, so the scene with TipIndex 0 comes first; other scenes wait until
  // the stored number reaches theirs.
  if (prefs.GetInt(kTipKey, 0) == TipIndex) {
    prefs.SetInt(kTipKey, TipIndex + 1);
    shown = TipTemplateName(TipIndex);
  } else if (GiftDue()) {
    // GiftDue tests only whether the key exists, so even a stored 0 blocks a second gift.
    prefs.SetInt(kGiftKey, 0);
    shown = kGiftTemplate;
  } else {
    return;
  }
  // Written at once: a message is never shown twice, even when the app is killed before quitting.
  prefs.Save();
  StartRoutine(InstantiateWhenPresent(messageTemplate_, shown));
}

}  // namespace hr
