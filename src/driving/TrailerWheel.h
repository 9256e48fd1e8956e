#pragma once
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

namespace hr {

class HingeJoint2D;
class Rigidbody2D;

// A trailer wheel: no drive. Its hinge motor (target standstill, as the template sets it) gets
// BrakePower while the registered truck reports a brake and no torque otherwise; it raises mud on
// soft ground (layer 23).
class TrailerWheel : public Component {
  HR_COMPONENT(TrailerWheel)

 public:
  float BrakePower = 0;  // N·m while the truck brakes
  Ref<Rigidbody2D> WheelRb;
  Ref<HingeJoint2D> WheelComponent;
  JointMotor2D WheelMotor;
  float VelocityCount = 0;  // 50 / radius, degrees per second
  float TriggerTime = 0;
  int32_t TrackLayer = 0;

  void Start() override;
  void OnCollisionStay2D(const Collision2D& collision) override;

 private:
  // The truck's brake state changed (0 released, 1 pedal, 2 parking).
  void OnBrake(int32_t brakeState);
};

}  // namespace hr
