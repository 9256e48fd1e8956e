#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class AudioSource;
class Cargo;
class HingeJoint2D;
class SliderJoint2D;

// The truck's hook lift: one powered lifting arm worked from operator panel B (it turns against
// the input's sign), the hook worked from panel C, and two outrigger sliders that follow the
// truck's brake state as the loader arm's do. When it first starts it shows panels B and C, takes
// over the vehicle manager's EventB and EventC and listens to the registered truck's BrakeEvent.
class VehicleMultilift : public Component {
  HR_COMPONENT(VehicleMultilift)

 public:
  static constexpr float kLoaderSpeed = -9;  // degrees per second per unit of input

  Ref<HingeJoint2D> LoaderHinge;
  Ref<SliderJoint2D> SliderA;
  Ref<SliderJoint2D> SliderB;
  Ref<GameObject> CouplerGO;
  Ref<AudioSource> SoundA;  // the arm moving
  Ref<AudioSource> SoundB;  // coupling and releasing
  std::vector<Ref<Cargo>> CargoList;  // at most one
  bool IsCoupled = false;

  void OperateB(float _value);
  void OperateC();
  void Callback(int32_t _value);

 protected:
  void Start() override;
};

}  // namespace hr
