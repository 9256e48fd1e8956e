/*
 * Registers the vehicle's catalogue fields and dresses its wheels for an upgrade stage. Start
 * reads the stored stage and passes it to Wheel, which is also registered as an operation. Prices,
 * names and coupler kind are only held here for other classes to read.
 */
#include "garage/GarageVehicle.h"

#include <algorithm>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(GarageVehicle, Component) {
  t.Field("CategorySprite", &GarageVehicle::CategorySprite);
  t.Field("VehicleName", &GarageVehicle::VehicleName);
  t.Field("VehicleID", &GarageVehicle::VehicleID);
  t.Field("CategoryID", &GarageVehicle::CategoryID);
  t.Field("CouplerID", &GarageVehicle::CouplerID);
  t.Field("Fuelbox", &GarageVehicle::Fuelbox);
  t.Field("VehiclePrice", &GarageVehicle::VehiclePrice);
  t.Field("EnginePrice", &GarageVehicle::EnginePrice);
  t.Field("GearboxPrice", &GarageVehicle::GearboxPrice);
  t.Field("ChassisPrice", &GarageVehicle::ChassisPrice);
  t.Field("FuelboxPrice", &GarageVehicle::FuelboxPrice);
  t.Field("WheelsPrice", &GarageVehicle::WheelsPrice);
  t.Field("EngineName", &GarageVehicle::EngineName);
  t.Field("GearboxName", &GarageVehicle::GearboxName);
  t.Field("ChassisName", &GarageVehicle::ChassisName);
  t.Field("FuelboxName", &GarageVehicle::FuelboxName);
  t.Field("WheelsName", &GarageVehicle::WheelsName);
  t.Field("WheelCollection", &GarageVehicle::WheelCollection);
  t.Field("WheelA", &GarageVehicle::WheelA);
  t.Field("WheelB", &GarageVehicle::WheelB);
  t.Field("WheelC", &GarageVehicle::WheelC);
  t.Op("Wheel", &GarageVehicle::Wheel);
}

void GarageVehicle::Start() { Wheel(GameData::GetValue(GameData::Key(GamePlay::VehicleID, "_whl"))); }

void GarageVehicle::Wheel(int32_t _index) {
  // Stage 0 and unknown stages select no list, so the call leaves the pictures last set. WheelA is
  // not read here.
  const std::vector<Sprite*>* pictures = _index == 1 ? &WheelB : _index == 2 ? &WheelC : nullptr;
  if (!pictures) return;
  // A drawer without a picture of its own keeps what it shows (a short list is a content error
  // the content check reports, never an index out of range here).
  const size_t n = std::min(WheelCollection.size(), pictures->size());
  // Lists are paired by position up to the shorter one: with 4 drawers and 3 pictures, the first
  // three can change and the fourth stays. Null drawers and null pictures are skipped one by one
  // without shifting the pairing.
  for (size_t i = 0; i < n; ++i)
    if (SpriteRenderer* r = WheelCollection[i].get(); r && (*pictures)[i]) r->sprite = (*pictures)[i];
}

}  // namespace hr
