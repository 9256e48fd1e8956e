#pragma once
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

namespace hr {

class HingeJoint2D;
class Rigidbody2D;

// A wheel of the tow truck: driven by the tow truck's commands, raises smoke and mud by the
// truck wheel's rules, never locks.
class HelperWheel : public Component {
  HR_COMPONENT(HelperWheel)

 public:
  static constexpr float kStartTorque = 40;  // N·m of the first command
  static constexpr float kStartSpeed = -2;   // rim speed of the first command: towards the truck

  Ref<Rigidbody2D> WheelRb;  // set on the template
  Ref<HingeJoint2D> WheelComponent;
  float SpeedRatio = 0;
  float WheelVelocity = 0;
  float WheelSpeed = 0;
  float VelocityCount = 0;
  float TriggerTime = 0;
  int32_t TrackLayer = 0;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionStay2D(const Collision2D& collision) override;

  // Torque limit (N·m) and target rim speed (units/s, nothing added).
  void Motor(float MotorPower, float WheelSpeed);
};

}  // namespace hr
