/*
 * Drives the wheels and the fork carriage from two inputs, each also switching its own looping
 * sound. The carriage alternates between two states: Loader frees it on any non-zero input and
 * welds it on 0.
 */
#include "cargo/ForkLoader.h"

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"

namespace hr {

HR_REGISTER_COMPONENT(ForkLoader, Component) {
  t.Field("WheelA", &ForkLoader::WheelA);
  t.Field("WheelB", &ForkLoader::WheelB);
  t.Field("ForkSlider", &ForkLoader::ForkSlider);
  t.Field("MotorSound", &ForkLoader::MotorSound);
  t.Field("ForkSound", &ForkLoader::ForkSound);
  t.Op("Motor", &ForkLoader::Motor);
  t.Op("Loader", &ForkLoader::Loader);
}

void ForkLoader::Motor(float _value) {
  for (HingeJoint2D* wheel : {WheelA.get(), WheelB.get()}) {
    if (!wheel) continue;
    JointMotor2D m = wheel->motor();
    // Input 0.5 gives 0.5 × 140 = 70 deg/s; the sign sets the direction.
    m.MotorSpeed = _value * kWheelSpeed;
    wheel->SetMotor(m);  // the maximum torque stays as the scene set it
  }
  Sound(MotorSound.get(), _value != 0);
}

void ForkLoader::Loader(float _value) {
  SliderJoint2D* slider = ForkSlider.get();
  if (slider) {
    JointMotor2D m = slider->motor();
    m.MotorSpeed = _value * kForkSpeed;
    slider->SetMotor(m);
    // Without freeing it first, the weld from the last stop would hold the carriage against its
    // motor.
    if (_value != 0) FreeCarriage(slider->gameObject());
    else WeldCarriage(slider->gameObject());
  }
  Sound(ForkSound.get(), _value != 0);
}

void ForkLoader::FreeCarriage(GameObject& carriage) {
  std::vector<FixedJoint2D*> welds;
  carriage.GetComponents(welds);
  // Each Loader(0) can add a weld, so all of them are removed, not just the newest.
  for (FixedJoint2D* weld : welds) GameObject::Destroy(weld);
}

void ForkLoader::WeldCarriage(GameObject& carriage) {
  // The search starts at the parent, because the carriage's own body would make the weld join it
  // to itself.
  GameObject* mast = carriage.parent();
  Rigidbody2D* body = mast ? mast->GetComponentInParent<Rigidbody2D>() : nullptr;
  // Without a body to weld to the carriage is left to its motor alone.
  if (!body) return;
  carriage.AddComponent<FixedJoint2D>()->SetConnectedBody(body);
}

void ForkLoader::Sound(AudioSource* source, bool on) {
  if (source) source->PlayWhile(on);
}

}  // namespace hr
