/*
 * Turns a physics trigger into a scene change: a collider that CarriesVehicle accepts leads to
 * Pass, which loads the map.
 */
#include "map/RoadSign.h"

#include "map/MapManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(RoadSign, Component) { t.Field("IsFinish", &RoadSign::IsFinish); }

bool RoadSign::CarriesVehicle(const Collider2D& collider) {
  const TypeInfo* vehicle = TypeRegistry::Find(kVehicleType);
  if (!vehicle) return false;
  // The body is asked first because a collider may sit on another object than the component, such
  // as a child part.
  if (const Rigidbody2D* body = collider.attachedRigidbody())
    if (body->gameObject().GetComponent(*vehicle)) return true;
  return collider.gameObject().GetComponent(*vehicle) != nullptr;
}

void RoadSign::OnTriggerEnter2D(Collider2D& other) {
  if (CarriesVehicle(other)) Pass();
}

void RoadSign::Pass() {
  // The arrival is settled before the scene change is asked for.
  if (IsFinish) MapManager::ArriveAt(GamePlay::TargetID);
  GamePlay::LoadScene(SceneList::kMap, SceneList::kMapNumber);
}

}  // namespace hr
