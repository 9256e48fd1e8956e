#include "cargo/PlatformSpecific.h"

#include "cargo/Cargo.h"
#include "cargo/CargoSpecific.h"
#include "driving/VehicleManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(PlatformSpecific, Component) {}

namespace {
constexpr int32_t kFirstDrivingScene = 2;  // garage 0 and map 1 hide the holder: no releases
}

CargoSpecific* PlatformSpecific::UnitOf(Collider2D& collider) {
  return collider.gameObject().GetComponentInParent<CargoSpecific>();
}

void PlatformSpecific::OnTriggerEnter2D(Collider2D& other) {
  CargoSpecific* unit = UnitOf(other);
  if (!unit || !inside_.Enter(*unit) || unit->StatusID != Cargo::kLoose) return;
  unit->StatusID = Cargo::kOnPlatform;
  if (GameObject* bed = gameObject().parent()) unit->gameObject().SetParent(bed);
  unit->Reposition();
}

void PlatformSpecific::OnTriggerExit2D(Collider2D& other) {
  CargoSpecific* unit = UnitOf(other);
  if (!unit || !inside_.Exit(*unit)) return;
  if (GamePlay::SceneID < kFirstDrivingScene || unit->StatusID != Cargo::kOnPlatform) return;
  unit->StatusID = Cargo::kLoose;
  unit->gameObject().SetParent(VehicleManager::Holder());
  unit->Reposition();
}

// Hidden with the vehicle: the enter events after the next showing count the colliders afresh.
void PlatformSpecific::OnDisable() { inside_.Clear(); }

}  // namespace hr
