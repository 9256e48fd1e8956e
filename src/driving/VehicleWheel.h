#pragma once
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

namespace hr {

class HingeJoint2D;
class Rigidbody2D;

// A wheel of the player's truck: a circular body on a motorised hinge (on the wheel, connected to
// the chassis). Takes motor commands as rim speeds, measures its rim speed and spin every physics
// step, locks its rotation when braked nearly to a stop on the ground, and raises smoke or mud
// from what it touches.
class VehicleWheel : public Component {
  HR_COMPONENT(VehicleWheel)

 public:
  static constexpr float kForwardExtra = 0.4f;  // added to a forward target rim speed, units/s
  static constexpr float kLockBelow = 40;       // a braked wheel locks below this, degrees/s

  bool IsSlip = false;
  float WheelSpeed = 0;  // rim speed, units per second, never negative
  bool IsFront = false;
  Ref<Rigidbody2D> WheelRb;
  Ref<HingeJoint2D> WheelComponent;
  JointMotor2D WheelMotor;  // working copy of the hinge's motor
  float TriggerTime = 0;
  float SpeedRatio = 0;     // radius / 57.3: units of rim travel per degree
  float WheelVelocity = 0;  // |angular speed|, degrees per second
  float VelocityCount = 0;  // 50 / radius, degrees per second: slower raises nothing
  int32_t TrackLayer = 0;
  bool IsBrake = false;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionStay2D(const Collision2D& collision) override;

  // Torque limit `PowerInput` (N·m, infinity: none), target rim speed `SpeedInput` (units/s;
  // forward targets get 0.4 more), brake flag.
  void Motor(float PowerInput, float SpeedInput, bool IsBrakeInput);

  // Hinge target in degrees per second for a commanded rim speed.
  static float TargetSpeed(float rimSpeed, float speedRatio);

 private:
  // Finds the body and hinge and reads the radius (once; a command before Start does it).
  void Bind();
  bool bound_ = false;
};

}  // namespace hr
