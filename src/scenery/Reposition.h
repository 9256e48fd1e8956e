#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"

namespace hr {

class GameObject;

// Keeps parts of a long-lived object (a truck's moving equipment) in their pose: its first
// enabling in a road or yard scene (number 2 or more) records the local positions of
// RepositionList and the local rotations of RerotationList; every later enabling puts them back.
// In the garage and on the map no record is taken.
class Reposition : public Component {
  HR_COMPONENT(Reposition)

 public:
  std::vector<Ref<GameObject>> RepositionList;  // parts whose local positions are restored
  std::vector<Ref<GameObject>> RerotationList;  // parts whose local rotations are restored
  std::vector<Vector3> PositionList;            // recorded, parallel to RepositionList
  std::vector<float> RotationList;              // recorded, parallel to RerotationList
  bool IsStart = false;                         // the record has been taken

  void Awake() override;
  void OnEnable() override;

 private:
  void Record();
  void Restore();
};

}  // namespace hr
