#pragma once
#include "platform/core/Routine.h"
#include "platform/scene/Reflect.h"

namespace hr {

// Places the order's waiting units (GamePlay::CargoAmount) once, as a stack growing up from the
// spawner's own spot along its up direction, all in one frame. The first unit is always placed;
// the others only while a unit's top stays below SpawnHeight.
class CargoSpawn : public Component {
  HR_COMPONENT(CargoSpawn)

 public:
  float SpawnHeight = 0;  // world height

 protected:
  void Start() override;

 private:
  Routine Stack();
};

}  // namespace hr
