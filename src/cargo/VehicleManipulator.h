#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class AudioSource;
class Cargo;
class HingeJoint2D;
class SliderJoint2D;

// The truck's loader arm: two powered arm joints worked from operator panels A and B, a hook
// worked from panel C, and two outrigger sliders that follow the truck's brake state (out on the
// parking brake, in otherwise). When it first starts it shows panels A, B and C, takes over the
// vehicle manager's slots EventA, EventB and EventC and listens to the registered truck's
// BrakeEvent. A released joint is welded where it stopped.
class VehicleManipulator : public Component {
  HR_COMPONENT(VehicleManipulator)

 public:
  static constexpr float kHingeASpeed = 8;   // degrees per second per unit of input
  static constexpr float kHingeBSpeed = 12;  // degrees per second per unit of input

  Ref<HingeJoint2D> HingeA;
  Ref<HingeJoint2D> HingeB;
  Ref<SliderJoint2D> SliderA;  // outriggers, units per second from the brake state
  Ref<SliderJoint2D> SliderB;
  Ref<GameObject> CouplerGO;  // the hook: grab point and holder of the item's weld
  Ref<AudioSource> SoundA;    // joint A moving
  Ref<AudioSource> SoundB;    // joint B moving
  Ref<AudioSource> SoundC;    // coupling and releasing
  std::vector<Ref<Cargo>> CargoList;  // held items, last on top; at most one
  bool IsCoupled = false;

  // Panel inputs: a signed motion command, 0 stops and welds.
  void OperateA(float _value);
  void OperateB(float _value);
  // Couples the item at the hook or releases the held one.
  void OperateC();
  // The truck's brake state (0 released, 1 service brake, 2 parking brake).
  void Callback(int32_t _value);

 protected:
  void Start() override;
};

}  // namespace hr
