/*
 * Stateless helpers that turn an operator's input into hinge motors, welds and sound, and a brake
 * state into outrigger motion. Operate is the centre: for each part it sets the motor, then calls
 * Unweld or Weld on the hinge's object. ParentBody and OwnBody find bodies that can serve as a
 * weld's other end.
 */
#include "cargo/EquipmentMotor.h"

#include <utility>
#include <vector>

#include "driving/Vehicle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "state/GamePlay.h"

namespace hr {

void EquipmentMotor::Operate(std::initializer_list<Part> parts, float input, AudioSource* sound) {
  for (const Part& p : parts) {
    if (!p.hinge) continue;
    JointMotor2D motor = p.hinge->motor();
    // With a factor of 10, input 0.5 gives 5 degrees per second and input -0.5 gives -5.
    motor.MotorSpeed = input * p.factor;
    p.hinge->SetMotor(motor);
    GameObject& object = p.hinge->gameObject();
    // The weld has to go before the part can turn; at rest it takes over holding the part from the
    // motor.
    if (input != 0) Unweld(object);
    else if (p.weldTo) Weld(object, *p.weldTo);
  }
  Sound(sound, input != 0);
}

// The parking brake gives +0.2 and any other state -0.2, so the sliders are always driven one way
// or the other.
float EquipmentMotor::OutriggerSpeed(int32_t brakeState) {
  return brakeState == Vehicle::kParkingBrake ? kOutriggerSpeed : -kOutriggerSpeed;
}

void EquipmentMotor::SetSpeed(SliderJoint2D* slider, float unitsPerSecond) {
  if (!slider) return;
  JointMotor2D motor = slider->motor();
  motor.MotorSpeed = unitsPerSecond;
  slider->SetMotor(motor);
}

void EquipmentMotor::Outriggers(SliderJoint2D* a, SliderJoint2D* b, int32_t brakeState) {
  const float speed = OutriggerSpeed(brakeState);
  SetSpeed(a, speed);
  SetSpeed(b, speed);
}

void EquipmentMotor::ListenToBrakes(const Component& owner, std::function<void(int32_t)> listener) {
  if (Vehicle* truck = GamePlay::GetObject<Vehicle>())
    truck->BrakeEvent.Subscribe(owner, std::move(listener));
  else
    Log::Info("equipment on " + owner.gameObject().name() + ": no registered truck, the outriggers keep still");
}

Rigidbody2D* EquipmentMotor::ParentBody(const HingeJoint2D* hinge) {
  if (!hinge) return nullptr;
  // The search starts one level up, so a body on the hinge's own object is not returned.
  const GameObject* parent = hinge->gameObject().parent();
  return parent ? parent->GetComponentInParent<Rigidbody2D>() : nullptr;
}

Rigidbody2D* EquipmentMotor::OwnBody(const HingeJoint2D* hinge) {
  return hinge ? hinge->gameObject().GetComponentInParent<Rigidbody2D>() : nullptr;
}

void EquipmentMotor::Unweld(GameObject& part) {
  // Collects the welds first, as several stops may have left several.
  std::vector<FixedJoint2D*> welds;
  part.GetComponents(welds);
  for (FixedJoint2D* w : welds) GameObject::Destroy(w);
}

void EquipmentMotor::Weld(GameObject& part, Rigidbody2D& to) {
  if (part.GetComponentInParent<Rigidbody2D>() == &to) return;  // a part on that body already holds
  part.AddComponent<FixedJoint2D>()->SetConnectedBody(&to);
}

void EquipmentMotor::Sound(AudioSource* sound, bool on) {
  if (!sound) return;
  if (on) sound->Play();
  else sound->Stop();
}

void EquipmentMotor::Show(const Ref<GameObject>& panel) {
  if (GameObject* p = panel.get()) p->SetActive(true);
}

}  // namespace hr
