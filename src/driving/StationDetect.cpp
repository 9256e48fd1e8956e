/*
 * Turns trigger contacts and the truck's speed into one show and one hide of the cab's service
 * button per stop. The enter and exit hooks keep IsStation; Update, throttled through TriggerTime,
 * reads it together with the speed that Vehicle refreshes on its own timer. IsButton latches the
 * shown state, so the show call is not repeated at each check.
 */
#include "driving/StationDetect.h"

#include "driving/Vehicle.h"
#include "driving/VehicleControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Throttle.h"
#include "platform/physics/Collider2D.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(StationDetect, Component) {
  t.Field("_vehicle", &StationDetect::_vehicle);
  t.Field("TriggerTime", &StationDetect::TriggerTime);
  t.Field("IsStation", &StationDetect::IsStation);
  t.Field("IsButton", &StationDetect::IsButton);
}

bool StationDetect::IsServiceArea(const Collider2D& area) {
  return area.IsTrigger && area.gameObject().tag() == kAreaTag;
}

void StationDetect::Start() {
  _vehicle = gameObject().GetComponentInParent<Vehicle>();
  if (!_vehicle) Log::Error("StationDetect: " + gameObject().Path() + " is not part of a truck (no Vehicle above it)");
}

void StationDetect::OnEnable() {
  IsStation = false;
  IsButton = false;
}

void StationDetect::OnTriggerEnter2D(Collider2D& other) {
  if (!IsStation && IsServiceArea(other)) IsStation = true;
}

void StationDetect::OnTriggerExit2D(Collider2D& other) {
  if (!IsStation || !IsServiceArea(other)) return;
  IsStation = false;
  // The hide call goes out only after a show: a truck that crossed the area without slowing leaves
  // the cab untouched.
  if (IsButton) {
    IsButton = false;
    ShowButton(false);
  }
}

void StationDetect::Update() {
  if (!TriggerDue(TriggerTime, kCheckSeconds)) return;
  const Vehicle* truck = _vehicle.get();
  if (!truck || !Offers(IsStation, IsButton, truck->VehicleSpeed)) return;
  IsButton = true;
  ShowButton(true);
}

void StationDetect::ShowButton(bool shown) {
  if (VehicleControl* cab = GamePlay::GetObject<VehicleControl>()) cab->ServiseStation(shown);
}

}  // namespace hr
