/*
 * Turns presses of one button into a paid tow service. A press flips a flag, then either commands
 * the tow truck that Current finds or starts a routine that creates one once its template is
 * present. The same flag gates the fee clock that Update runs.
 */
#include "driving/HelperManager.h"

#include "driving/Helper.h"
#include "driving/Vehicle.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(HelperManager, Component) {
  t.Field("PricePanel", &HelperManager::PricePanel);
  t.Field("PriceImage", &HelperManager::PriceImage);
  t.Field("ButtonImage", &HelperManager::ButtonImage);
  t.Field("HelpImage", &HelperManager::HelpImage);
  t.Field("RevokeImage", &HelperManager::RevokeImage);
  t.Field("HeplerTransform", &HelperManager::HeplerTransform);
  t.Field("PaymentTime", &HelperManager::PaymentTime);
  t.Field("IsHelper", &HelperManager::IsHelper);
  t.Field("HelperInstance", &HelperManager::HelperInstance);
  t.Op("Help", &HelperManager::Help);
}

// The clock must pass the period, not just reach it, and the excess is dropped: 9.99 s plus 0.02 s
// makes a fee due and restarts the clock at 0, not 0.01.
bool HelperManager::FeeDue(float& paymentTime, float dt) {
  paymentTime += dt;
  if (paymentTime <= kFeeSeconds) return false;
  paymentTime = 0;
  return true;
}

void HelperManager::Update() {
  if (!IsHelper) return;
  if (FeeDue(PaymentTime, Time::deltaTime())) GameData::SetCash(-kFee);
  // Read after FeeDue, so the bar is empty on the frame of a charge and never passes 1.
  if (Image* bar = PriceImage.get()) bar->fillAmount = PaymentTime / kFeeSeconds;
}

void HelperManager::OnDisable() {
  // A scene change hides the panel: help ends there, the fee with it. The tow truck is an
  // object of the scene being left and goes with it.
  StopAllRoutines();
  if (!IsHelper) return;
  IsHelper = false;
  ShowState();
}

Helper* HelperManager::Current() const {
  if (Helper* registered = GamePlay::GetObject<Helper>()) return registered;
  GameObject* created = HelperInstance.get();
  return created ? created->GetComponent<Helper>() : nullptr;
}

void HelperManager::Help() {
  IsHelper = !IsHelper;
  ShowState();
  Helper* helper = Current();
  if (!IsHelper) {
    StopAllRoutines();  // a call still waiting for its template is called off
    if (helper) helper->Help(false);
    return;
  }
  // A truck still around is called back with the fee clock where it stopped: help ended at 6 s
  // leaves 4 s to the next charge.
  if (helper) {
    helper->Help(true);
    return;
  }
  PaymentTime = 0;
  if (Image* bar = PriceImage.get()) bar->fillAmount = 0;
  StartRoutine(Call());
}

Routine HelperManager::Call() {
  Template& hepler = co_await WhenPresent<Template>(HeplerTransform, kTemplate);
  // Looked up after the wait, so the place fits the truck's position by then: x 50 gives 72, no
  // truck gives 22.
  const Vehicle* truck = GamePlay::GetObject<Vehicle>();
  const float x = truck ? truck->transform().position().x : 0;
  GameObject* created = hepler.Instantiate();  // a root of the current scene, not in the holder
  if (!created) co_return;
  created->transform().SetPositionAndRotation({x + kAhead, kHeight, 0}, 0);
  HelperInstance = created;
}

void HelperManager::ShowState() {
  if (GameObject* panel = PricePanel.get()) panel->SetActive(IsHelper);
  if (Image* button = ButtonImage.get()) button->sprite = IsHelper ? RevokeImage : HelpImage;
}

}  // namespace hr
