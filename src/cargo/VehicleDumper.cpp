/*
 * Tips a body and swings the part it carries from one signed input. Start finds the vehicle
 * manager and calls the virtual Attach, which a subclass overrides to answer another panel.
 * Operate then hands both joints to EquipmentMotor in one call.
 */
#include "cargo/VehicleDumper.h"

#include "cargo/EquipmentMotor.h"
#include "driving/VehicleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(VehicleDumper, Component) {
  t.Field("MotorSound", &VehicleDumper::MotorSound);
  t.Field("HingeA", &VehicleDumper::HingeA);
  t.Field("HingeB", &VehicleDumper::HingeB);
  t.Op("Operate", &VehicleDumper::Operate);
}

void VehicleDumper::Start() {
  if (VehicleManager* m = GamePlay::GetObject<VehicleManager>())
    Attach(*m);
  else
    Log::Info(GetTypeInfo()->name + " - " + gameObject().name() + ": no vehicle manager, the panels cannot tip the body");
}

void VehicleDumper::Attach(VehicleManager& manager) {
  EquipmentMotor::Show(manager.ControlA);
  manager.EventA.Set(*this, [this](float v) { Operate(v); });
}

void VehicleDumper::Operate(float _value) {
  HingeJoint2D* body = HingeA.get();
  HingeJoint2D* part = HingeB.get();
  // An input of 0.5 asks for -2 and 10 degrees per second; the part is paired with the tipping
  // body, not the chassis.
  EquipmentMotor::Operate({{body, kBodySpeed, EquipmentMotor::ParentBody(body)},
                           {part, kPartSpeed, EquipmentMotor::OwnBody(body)}},
                          _value, MotorSound.get());
}

}  // namespace hr
