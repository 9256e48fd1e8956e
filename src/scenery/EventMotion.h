#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"

namespace hr {

class GameObject;

// A passing event (birds, a plane, a train, a boat) that crosses the view and removes itself.
// At its start it is placed at (camera x + SpawnPosition.x, SpawnPosition.y, SpawnPosition.z);
// every frame it moves by Speed × frame time along its own axes and is destroyed once the camera's
// x is less than its x + SpawnPosition.x. Spawned left of the camera (SpawnPosition.x < 0) with a
// rightward speed it goes once it is as far right of the camera as it started left of it.
class EventMotion : public Component {
  HR_COMPONENT(EventMotion)

 public:
  Vector3 Speed;                   // units per second along the object's own axes
  Vector3 SpawnPosition;           // x: offset from the camera's x; y and z: absolute
  Ref<GameObject> EventTransform;  // its own object (looked up at start)
  Ref<GameObject> CameraTransform; // the main camera's object (looked up at start)

  // True when an event at `x` has passed a camera at `cameraX`.
  static bool Passed(float cameraX, float x, float spawnX) { return cameraX < x + spawnX; }

  void Start() override;
  void Update() override;
};

}  // namespace hr
