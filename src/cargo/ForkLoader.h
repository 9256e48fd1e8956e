#pragma once
#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"

namespace hr {

class AudioSource;
class HingeJoint2D;
class SliderJoint2D;

// The forklift: two motorised wheels and a fork carriage on a motorised slider. A non-zero input
// runs a part at a speed proportional to it; 0 (the control released) stops it. The carriage is
// welded to the mast (the body of the carriage's parent) whenever its control is released and
// freed again when it moves, so a load on the forks does not drag it down against the motor.
// It moves cargo by contact only and never changes a cargo item's status.
class ForkLoader : public Component {
  HR_COMPONENT(ForkLoader)

 public:
  static constexpr float kWheelSpeed = 140.0f;  // deg/s of wheel motor per unit of input
  static constexpr float kForkSpeed = 0.3f;     // units/s of fork travel per unit of input

  Ref<HingeJoint2D> WheelA;
  Ref<HingeJoint2D> WheelB;
  Ref<SliderJoint2D> ForkSlider;  // on the fork carriage, connected to the mast
  Ref<AudioSource> MotorSound;
  Ref<AudioSource> ForkSound;

  // Drive: both wheel motors at v × kWheelSpeed; the motor sound plays while v is not 0.
  void Motor(float _value);
  // Fork: the slider's motor at v × kForkSpeed. Moving frees the carriage (every weld on it
  // goes); stopping welds it where it is to the mast, one weld per stop.
  void Loader(float _value);

 private:
  static void Sound(AudioSource* source, bool on);
  void FreeCarriage(GameObject& carriage);
  void WeldCarriage(GameObject& carriage);
};

}  // namespace hr
