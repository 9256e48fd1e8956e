#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// The load space of a truck's or trailer's bed: a trigger box (no mass) over the deck, its
// bottom on the deck's top, and the heaviest load the rig is tuned to carry there.
class LoadBed : public Component {
  HR_COMPONENT(LoadBed)

 public:
  float PlannedLoad = 0;  // kg
};

}  // namespace hr
