/*
 * Stacks units by moving the spawner itself: each unit copies its current position and rotation,
 * and the spawner ends above the last one. GamePlay::CargoAmount is only read.
 */
#include "cargo/CargoSpawn.h"

#include "cargo/CargoTemplate.h"
#include "driving/VehicleManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(CargoSpawn, Component) { t.Field("SpawnHeight", &CargoSpawn::SpawnHeight); }

void CargoSpawn::Start() { StartRoutine(Stack()); }

Routine CargoSpawn::Stack() {
  const Template& cargo = co_await WhenPresent<Template>(CargoTemplate::Name());
  const float h = CargoTemplate::UnitHeight(cargo);
  Transform& spot = gameObject().transform();
  auto rise = [&spot](float by) {
    const Vector2 up = spot.up() * by;
    const Vector3 p = spot.position();
    spot.SetPosition({p.x + up.x, p.y + up.y, p.z});
  };
  // Lifts the spot from the stack's base to the first unit's centre; after that, whole heights
  // lead from centre to centre.
  rise(h / 2);
  int32_t n = GamePlay::CargoAmount;
  do {
    GameObject* unit = cargo.Instantiate(VehicleManager::Holder());
    unit->transform().SetPositionAndRotation(spot.position(), spot.rotation());
    rise(h);
    --n;
  } while (n >= 1 && spot.position().y + h / 2 < SpawnHeight);
}

}  // namespace hr
