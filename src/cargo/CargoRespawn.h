#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

namespace hr {

class Collider2D;
class Template;

// A refilling stack: builds a stack of the order's units on its spot, one a frame, while a
// unit's top stays below SpawnHeight, and builds the next one from the rest of its count when a
// body leaves its area and nothing (under CheckFilter) is left on the spot.
class CargoRespawn : public Component {
  HR_COMPONENT(CargoRespawn)

 public:
  float SpawnHeight = 0;  // world height
  ContactFilter2D CheckFilter;
  int32_t CargoAmount = 0;  // units it may still create
  float SpriteHeight = 0;   // one unit's height, world units
  Vector3 SpawnPosition;    // centre of the next unit
  Template* CargoTransform = nullptr;
  Ref<Collider2D> CheckCollider;
  std::vector<Collider2D*> ColliderCollection;

 protected:
  void Start() override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  Routine Stack();
};

}  // namespace hr
