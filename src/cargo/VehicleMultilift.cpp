/*
 * Connects panel B to the lifting arm, panel C to the hook and the brake state to the outriggers.
 * Start sets up the connections, and the handlers then act only when called. EquipmentMotor drives
 * the joints and EquipmentHook does the coupling, both on references and state held here.
 */
#include "cargo/VehicleMultilift.h"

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

HR_REGISTER_COMPONENT(VehicleMultilift, Component) {
  t.Field("LoaderHinge", &VehicleMultilift::LoaderHinge);
  t.Field("SliderA", &VehicleMultilift::SliderA);
  t.Field("SliderB", &VehicleMultilift::SliderB);
  t.Field("CouplerGO", &VehicleMultilift::CouplerGO);
  t.Field("SoundA", &VehicleMultilift::SoundA);
  t.Field("SoundB", &VehicleMultilift::SoundB);
  t.Field("CargoList", &VehicleMultilift::CargoList);
  t.Field("IsCoupled", &VehicleMultilift::IsCoupled);
  t.Op("OperateB", &VehicleMultilift::OperateB);
  t.Op("OperateC", &VehicleMultilift::OperateC);
  t.Op("Callback", &VehicleMultilift::Callback);
}

void VehicleMultilift::Start() {
  if (VehicleManager* m = GamePlay::GetObject<VehicleManager>()) {
    EquipmentMotor::Show(m->ControlB);
    EquipmentMotor::Show(m->ControlC);
    m->EventB.Set(*this, [this](float v) { OperateB(v); });
    m->EventC.Set(*this, [this] { OperateC(); });
  } else {
    Log::Info("VehicleMultilift - " + gameObject().name() + ": no vehicle manager, the panels cannot work the hook lift");
  }
  // Does not depend on the vehicle manager, so the outriggers still get their brake listener when
  // the panels have none.
  EquipmentMotor::ListenToBrakes(*this, [this](int32_t state) { Callback(state); });
}

void VehicleMultilift::OperateB(float _value) {
  HingeJoint2D* hinge = LoaderHinge.get();
  // The negative constant turns the arm against the input: 1 asks for -9 degrees per second, -0.5
  // for 4.5.
  EquipmentMotor::Operate({{hinge, kLoaderSpeed, EquipmentMotor::ParentBody(hinge)}}, _value, SoundA.get());
}

// CargoList and IsCoupled persist between presses and tell a coupling press from a releasing one.
void VehicleMultilift::OperateC() { EquipmentHook::Press(CouplerGO, gameObject(), CargoList, IsCoupled, SoundB.get()); }

void VehicleMultilift::Callback(int32_t _value) { EquipmentMotor::Outriggers(SliderA.get(), SliderB.get(), _value); }

}  // namespace hr
