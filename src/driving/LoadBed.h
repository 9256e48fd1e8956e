#pragma once
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

// The load space of a truck's or trailer's bed: a trigger box (no mass) over the deck, its
// bottom on the deck's top, and the heaviest load the rig is tuned to carry there.
class LoadBed : public Component {
  HR_COMPONENT(LoadBed)

 public:
  static constexpr float kBoxHeight = 0.7f;  // units

  float PlannedLoad = 0;  // kg

  // Developer tool (rig trials, play-tests of loaded rigs): boxes of the planned load side by
  // side along the bed, resting on the deck, as roots of the current scene. Returns them.
  std::vector<GameObject*> PlaceBoxes();
  // The same as a bound operation.
  void LoadBoxes() { PlaceBoxes(); }
};

}  // namespace hr
