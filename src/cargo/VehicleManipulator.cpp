/*
 * Routes the operator panels to the arm joints and the hook, and the truck's brake state to the
 * outriggers. Start makes these connections once; afterwards the handlers run on events, with no
 * per-frame work here. Motion goes through EquipmentMotor and coupling through EquipmentHook,
 * while the joints, sounds and coupling state they work on are held by this component.
 */
#include "cargo/VehicleManipulator.h"

#include "cargo/Cargo.h"
#include "cargo/EquipmentHook.h"
#include "cargo/EquipmentMotor.h"
#include "driving/VehicleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(VehicleManipulator, Component) {
  t.Field("HingeA", &VehicleManipulator::HingeA);
  t.Field("HingeB", &VehicleManipulator::HingeB);
  t.Field("SliderA", &VehicleManipulator::SliderA);
  t.Field("SliderB", &VehicleManipulator::SliderB);
  t.Field("CouplerGO", &VehicleManipulator::CouplerGO);
  t.Field("SoundA", &VehicleManipulator::SoundA);
  t.Field("SoundB", &VehicleManipulator::SoundB);
  t.Field("SoundC", &VehicleManipulator::SoundC);
  t.Field("CargoList", &VehicleManipulator::CargoList);
  t.Field("IsCoupled", &VehicleManipulator::IsCoupled);
  t.Op("OperateA", &VehicleManipulator::OperateA);
  t.Op("OperateB", &VehicleManipulator::OperateB);
  t.Op("OperateC", &VehicleManipulator::OperateC);
  t.Op("Callback", &VehicleManipulator::Callback);
}

void VehicleManipulator::Start() {
  if (VehicleManager* m = GamePlay::GetObject<VehicleManager>()) {
    EquipmentMotor::Show(m->ControlA);
    EquipmentMotor::Show(m->ControlB);
    EquipmentMotor::Show(m->ControlC);
    // Passing this component as the owner lets the slot skip the handler once it is destroyed, so
    // the captured pointer is not used after that.
    m->EventA.Set(*this, [this](float v) { OperateA(v); });
    m->EventB.Set(*this, [this](float v) { OperateB(v); });
    m->EventC.Set(*this, [this] { OperateC(); });
  } else {
    Log::Info("VehicleManipulator - " + gameObject().name() + ": no vehicle manager, the panels cannot work the arm");
  }
  // Placed after the branch, so the outriggers listen to the brakes even when no vehicle manager
  // was found.
  EquipmentMotor::ListenToBrakes(*this, [this](int32_t state) { Callback(state); });
}

void VehicleManipulator::OperateA(float _value) {
  HingeJoint2D* hinge = HingeA.get();
  // The sign of the input picks the direction: -0.5 asks for -4 degrees per second.
  EquipmentMotor::Operate({{hinge, kHingeASpeed, EquipmentMotor::ParentBody(hinge)}}, _value, SoundA.get());
}

void VehicleManipulator::OperateB(float _value) {
  HingeJoint2D* hinge = HingeB.get();
  EquipmentMotor::Operate({{hinge, kHingeBSpeed, EquipmentMotor::ParentBody(hinge)}}, _value, SoundB.get());
}

// One button does both jobs, so CargoList and IsCoupled must carry the state from one press to the
// next.
void VehicleManipulator::OperateC() { EquipmentHook::Press(CouplerGO, gameObject(), CargoList, IsCoupled, SoundC.get()); }

void VehicleManipulator::Callback(int32_t _value) { EquipmentMotor::Outriggers(SliderA.get(), SliderB.get(), _value); }

}  // namespace hr
