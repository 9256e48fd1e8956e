#pragma once
#include <cstdint>

#include "cargo/ColliderTally.h"
#include "platform/scene/Reflect.h"

namespace hr {

class Cargo;
class Collider2D;

// The trigger area over a truck or trailer bed (its parent is the bed body). A loose item that
// enters is taken onto the truck; an item that leaves, on the road or in a yard, is let go. An
// item leaves only when the last of its colliders has left the area, so a long item poking over
// the bed's edge stays on the truck.
class Platform : public Component {
  HR_COMPONENT(Platform)

 public:
  // The item a collider belongs to (the Cargo on it or above it), or null.
  static Cargo* ItemOf(Collider2D& collider);
  // Number of the item's colliders inside the area now.
  int CollidersInside(const Cargo& item) const;

 protected:
  // The StatusID this area gives the items it takes.
  virtual int32_t HeldStatus() const;
  // Whether an entering loose item is taken at once (a recurrent area takes them on its scans).
  virtual bool TakesOnEnter() const { return true; }
  // Parents a loose item to the bed body with HeldStatus().
  void Take(Cargo& item);

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnDisable() override;

 private:
  void Release(Cargo& item);
  ColliderTally<Cargo> inside_;
};

}  // namespace hr
