/*
 * Builds a stack in a routine, one unit per frame, and starts that routine again from the trigger
 * exit. Start takes a copy of GamePlay::CargoAmount, and placing units lowers only that copy. The
 * first run fetches the template and its height, which later runs reuse.
 */
#include "cargo/CargoRespawn.h"

#include "cargo/CargoTemplate.h"
#include "driving/VehicleManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(CargoRespawn, Component) {
  t.Field("SpawnHeight", &CargoRespawn::SpawnHeight);
  t.Field("CheckFilter", &CargoRespawn::CheckFilter);
  t.Field("CargoAmount", &CargoRespawn::CargoAmount);
}

void CargoRespawn::Start() {
  CargoAmount = GamePlay::CargoAmount;
  CheckCollider = gameObject().GetComponent<Collider2D>();
  SpawnPosition = gameObject().transform().position();
  ColliderCollection.reserve(Physics2D::kResultRoom);  // its first check comes in play
  StartRoutine(Stack());
}

Routine CargoRespawn::Stack() {
  if (!CargoTransform) {
    co_await WhenPresent<Template>(CargoTransform, CargoTemplate::Name());
    SpriteHeight = CargoTemplate::UnitHeight(*CargoTransform);
  }
  const Transform& spot = gameObject().transform();
  // Each run begins again at the spot, half a unit up because positions are centres. With the spot
  // at 0, height 1 and SpawnHeight 2.6, centres 0.5 and 1.5 are used, while 2.5 is refused as its
  // top is 3.
  SpawnPosition.y = spot.position().y + SpriteHeight / 2;
  while (CargoAmount >= 1 && SpawnPosition.y + SpriteHeight / 2 < SpawnHeight) {
    GameObject* unit = CargoTransform->Instantiate(VehicleManager::Holder());
    unit->transform().SetPositionAndRotation(SpawnPosition, spot.rotation());
    SpawnPosition.y += SpriteHeight;
    --CargoAmount;
    co_await NextFrame{};
  }
}

void CargoRespawn::OnTriggerExit2D(Collider2D& /*other*/) {
  Collider2D* spot = CheckCollider.get();
  if (!spot || Physics2D::OverlapCollider(*spot, CheckFilter, ColliderCollection) > 0) return;
  StartRoutine(Stack());
}

}  // namespace hr
