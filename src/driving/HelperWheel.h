#pragma once
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

namespace hr {

class HingeJoint2D;
class Rigidbody2D;

// A wheel of the tow truck: driven by the tow truck's commands, raises smoke and mud by the
// truck wheel's rules, never locks. It starts itself backing towards the truck unless the tow
// truck commanded it first (a command given before the wheel started is kept).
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
  // N·m of hinge torque per unit of a command's torque: the tow truck's commands are small
  // numbers (40, 80) and its template sizes them to its mass and the rigs it tows.
  float TorqueScale = 1;
  bool IsCommanded = false;  // a command has been given

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionStay2D(const Collision2D& collision) override;

  // Torque limit (command units, times TorqueScale in N·m) and target rim speed (units/s,
  // nothing added).
  void Motor(float MotorPower, float WheelSpeed);

 private:
  void SetUp();
  bool isSetUp_ = false;
};

}  // namespace hr
