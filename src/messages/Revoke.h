#pragma once

#include "platform/scene/Reflect.h"

namespace hr {

// The confirm action of the "Revoke" panel (abandoning a trip on the road): back to the map.
// Neither the current node nor the committed route is touched, so the map opens with the truck
// at the node the trip left.
class Revoke : public Component {
  HR_COMPONENT(Revoke)

 public:
  void LoadScene();
};

}  // namespace hr
