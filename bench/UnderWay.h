#pragma once
// A loaded rig set off on the road for the cargo benchmarks: the scene numbered as the road, gear 3,
// 2 s of 0.02 s frames; how many of the units still ride with the truck.
#include <vector>

#include "cargo/Cargo.h"
#include "cargo/CargoSpecific.h"
#include "driving/Vehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr::bench {

// A unit's status: the machines (category 4) carry CargoSpecific in place of Cargo.
inline int32_t StatusOf(GameObject& unit) {
  if (const Cargo* c = unit.GetComponent<Cargo>()) return c->StatusID;
  if (const CargoSpecific* c = unit.GetComponent<CargoSpecific>()) return c->StatusID;
  return Cargo::kLoose;
}

inline int SetOffCarrying(Vehicle& vehicle, const std::vector<GameObject*>& units, float step) {
  GamePlay::SceneID = GamePlay::LastSceneID = SceneList::kRouteNumber;
  vehicle.Drive(3, false);
  for (int i = 0; i < 100; ++i) Engine::Get().Frame(step);
  int carried = 0;
  for (GameObject* o : units) {
    const int32_t status = StatusOf(*o);
    carried += status >= Cargo::kTruckHeld && status < Cargo::kCounted;
  }
  return carried;
}

}  // namespace hr::bench
