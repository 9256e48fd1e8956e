/*
 * Gives the yard camera a unit to follow and passes drive input on to it. Start looks for a
 * published unit first and creates one only in the export yard; both ways end in Follow, which
 * sets the references that Update and Motor read. Until then Update returns early and Motor drops
 * its input.
 */
#include "cargo/SpecificControl.h"

#include "cargo/CargoSpecific.h"
#include "cargo/CargoTemplate.h"
#include "driving/VehicleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/LoadWhenPresent.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(SpecificControl, Component) {
  t.Field("CameraTransform", &SpecificControl::CameraTransform);
  t.Field("TargetTransform", &SpecificControl::TargetTransform);
  t.Field("Difference", &SpecificControl::Difference);
  t.Field("_cargoSpecific", &SpecificControl::_cargoSpecific);
  t.Field("IsStart", &SpecificControl::IsStart);
  t.Op("Motor", &SpecificControl::Motor);
}

namespace {
constexpr int32_t kExportYard = 3;
}

void SpecificControl::Start() {
  CameraTransform = &gameObject();
  if (CargoSpecific* unit = GamePlay::GetObject<CargoSpecific>()) {
    Follow(unit);
    return;
  }
  if (GamePlay::SceneID != kExportYard) {
    Log::Info("SpecificControl - " + gameObject().name() + ": no unit published; the camera stays and driving does nothing");
    return;
  }
  // A missing template leaves this waiting: no unit, the camera stays.
  StartRoutine(InstantiateWhenPresent(CargoTemplate::Name(), VehicleManager::Holder(), [this](GameObject& made) {
    // Only the root of the created object is searched, so a template with the component on a child
    // gives nothing to drive.
    if (CargoSpecific* unit = made.GetComponent<CargoSpecific>()) Follow(unit);
    else Log::Error("SpecificControl - " + made.name() + " has no CargoSpecific on its root; nothing to drive");
  }));
}

void SpecificControl::Follow(CargoSpecific* unit) {
  _cargoSpecific = unit;
  TargetTransform = &unit->gameObject();
  IsStart = true;
}

void SpecificControl::Update() {
  if (!IsStart) return;
  GameObject* camera = CameraTransform.get();
  GameObject* target = TargetTransform.get();
  // The whole offset is added, depth included: with the default Difference a target at (5, 2, 0)
  // puts the camera at (5, 2, -10).
  if (camera && target) camera->transform().SetPosition(target->transform().position() + Difference);
}

void SpecificControl::Motor(float _value) {
  if (CargoSpecific* unit = _cargoSpecific.get()) unit->Motor(_value);
}

}  // namespace hr
