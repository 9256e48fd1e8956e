#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

class AudioSource;
class HingeJoint2D;
class VehicleManager;

// A tipping body on the truck, worked from operator panel A: HingeA tips the body on the chassis
// (against the input's sign), HingeB swings the part the body carries (the tailgate). Stopped,
// the body is welded to the chassis and the part to the body. When it first starts it shows
// panel A and takes over the vehicle manager's EventA.
class VehicleDumper : public Component {
  HR_COMPONENT(VehicleDumper)

 public:
  static constexpr float kBodySpeed = -4;  // HingeA, degrees per second per unit of input
  static constexpr float kPartSpeed = 20;  // HingeB, degrees per second per unit of input

  Ref<AudioSource> MotorSound;
  Ref<HingeJoint2D> HingeA;  // the body on the chassis
  Ref<HingeJoint2D> HingeB;  // a part carried by the body

  void Operate(float _value);

 protected:
  void Start() override;
  // Shows the panel and fills the slot this tipper answers to.
  virtual void Attach(VehicleManager& manager);
};

}  // namespace hr
