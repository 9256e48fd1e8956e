/*
 * Binds the inherited Operate to panel B, so only the panel differs from the base tipper.
 */
#include "cargo/TrailerDumper.h"

#include "cargo/EquipmentMotor.h"
#include "driving/VehicleManager.h"

namespace hr {

HR_REGISTER_COMPONENT(TrailerDumper, VehicleDumper) {}

void TrailerDumper::Attach(VehicleManager& manager) {
  EquipmentMotor::Show(manager.ControlB);
  manager.EventB.Set(*this, [this](float v) { Operate(v); });
}

}  // namespace hr
