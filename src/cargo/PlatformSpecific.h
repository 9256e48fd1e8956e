#pragma once
#include "cargo/ColliderTally.h"
#include "platform/scene/Reflect.h"

namespace hr {

class CargoSpecific;
class Collider2D;

// The bed area that takes a self-propelled unit on board (its parent is the bed body). A loose
// unit driven in is taken (status 3, parented to the bed); a unit on board that leaves, in a yard
// or on the road, is let go (status 0, under the vehicle holder) — there is no lost layer for
// machines. Leaves are ignored while the holder is hidden (scenes 0 and 1). The unit enters with
// its first collider (body or wheel) and leaves with its last; either way its listed parts snap
// back to their recorded local positions.
class PlatformSpecific : public Component {
  HR_COMPONENT(PlatformSpecific)

 public:
  static CargoSpecific* UnitOf(Collider2D& collider);

 protected:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnDisable() override;

 private:
  ColliderTally<CargoSpecific> inside_;
};

}  // namespace hr
