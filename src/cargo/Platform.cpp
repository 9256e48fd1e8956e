#include "cargo/Platform.h"

#include <algorithm>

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

int Platform::CollidersInside(const Cargo& item) const {
  for (const auto& [ref, count] : inside_)
    if (ref.get() == &item) return count;
  return 0;
}

int32_t Platform::HeldStatus() const { return Cargo::kOnPlatform; }

void Platform::Take(Cargo& item) {
  item.StatusID = HeldStatus();
  if (GameObject* bed = gameObject().parent()) item.gameObject().SetParent(bed);
}

void Platform::OnTriggerEnter2D(Collider2D& other) {
  Cargo* item = ItemOf(other);
  if (!item) return;
  std::erase_if(inside_, [](const auto& e) { return !e.first; });
  auto it = std::find_if(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first.get() == item; });
  if (it != inside_.end()) {
    ++it->second;
    return;
  }
  inside_.emplace_back(Ref<Cargo>(item), 1);
  if (TakesOnEnter() && item->StatusID == Cargo::kLoose) Take(*item);
}

void Platform::OnTriggerExit2D(Collider2D& other) {
  Cargo* item = ItemOf(other);
  if (!item) return;
  auto it = std::find_if(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first.get() == item; });
  if (it == inside_.end()) return;
  if (--it->second > 0) return;
  inside_.erase(it);
  Release(*item);
}

void Platform::Release(Cargo& item) {
  if (GamePlay::SceneID < kFirstDrivingScene || item.StatusID != HeldStatus()) return;
  item.StatusID = Cargo::kLoose;
  item.gameObject().SetParent(VehicleManager::Holder());
  if (GamePlay::SceneID == kRoad) item.Loss();
}

// Hidden with the vehicle: the enter events after the next showing count the colliders afresh.
void Platform::OnDisable() { inside_.clear(); }

}  // namespace hr
