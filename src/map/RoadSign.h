#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

class Collider2D;

// A sign at an end of the drive: the truck passing it returns to the map, at the route's
// destination when it is the finish, else at the node it started from.
class RoadSign : public Component {
  HR_COMPONENT(RoadSign)

 public:
  // The type of the truck's drivetrain component, found by name in the type registry, so a sign
  // knows the truck by its type without including the driving code.
  static constexpr const char* kVehicleType = "Vehicle";

  bool IsFinish = false;

  void OnTriggerEnter2D(Collider2D& other) override;

  // What passing the sign does: the finish moves the current node to the target and stores its
  // region's garage in "nid"; every sign then loads the map.
  void Pass();

  // Whether the collider belongs to a body (or object) that carries the truck's component.
  static bool CarriesVehicle(const Collider2D& collider);
};

}  // namespace hr
