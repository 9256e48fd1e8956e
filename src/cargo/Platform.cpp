/*
 * Holds loose cargo that enters its trigger and lets it go on exit, with inside_ tallying
 * colliders per item. Take and Release both go by HeldStatus, so cargo claimed by other equipment
 * is left alone.
 */
#include "cargo/Platform.h"

#include "cargo/Cargo.h"
#include "driving/VehicleManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(Platform, Component) {}

namespace {
constexpr int32_t kRoad = 2;
constexpr int32_t kFirstDrivingScene = 2;  // garage 0 and map 1 hide the holder: no releases
}  // namespace

Cargo* Platform::ItemOf(Collider2D& collider) { return collider.gameObject().GetComponentInParent<Cargo>(); }

int Platform::CollidersInside(const Cargo& item) const { return inside_.Count(item); }

int32_t Platform::HeldStatus() const { return Cargo::kOnPlatform; }

void Platform::Take(Cargo& item) {
  item.StatusID = HeldStatus();
  if (GameObject* bed = gameObject().parent()) item.gameObject().SetParent(bed);
}

void Platform::OnTriggerEnter2D(Collider2D& other) {
  Cargo* item = ItemOf(other);
  // Enter stands before the status tests so that the tally is kept even for items not taken.
  if (item && inside_.Enter(*item) && TakesOnEnter() && item->StatusID == Cargo::kLoose) Take(*item);
}

void Platform::OnTriggerExit2D(Collider2D& other) {
  Cargo* item = ItemOf(other);
  if (item && inside_.Exit(*item)) Release(*item);
}

void Platform::Release(Cargo& item) {
  // An item whose status changed while on the bed, for example by a hook coupling it, keeps its
  // new status and parent.
  if (GamePlay::SceneID < kFirstDrivingScene || item.StatusID != HeldStatus()) return;
  item.StatusID = Cargo::kLoose;
  item.gameObject().SetParent(VehicleManager::Holder());
  if (GamePlay::SceneID == kRoad) item.Loss();
}

// Hidden with the vehicle: the enter events after the next showing count the colliders afresh.
void Platform::OnDisable() { inside_.Clear(); }

}  // namespace hr
