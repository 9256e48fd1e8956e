#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// Sits on a truck's coupling point (a child of the truck body). In the first driving scene it
// hides the point's own marker sprite, waits for the template "Trailer_<GamePlay::TrailerID>",
// creates the trailer under the vehicle holder at the point's position and rotation and connects
// the hinge joint on the trailer's root to the truck body. Every later enabling (each new
// driving scene) puts the trailer back at the point. Nothing happens before a driving scene,
// without a chosen trailer (GamePlay::TrailerID 0 or less) or on a truck placed while no vehicle
// holder is published (a lab rig).
class TrailerManager : public Component {
  HR_COMPONENT(TrailerManager)

 public:
  Ref<GameObject> TrailerTransform;  // the created trailer, none until it exists
  bool IsStart = false;              // the trailer was created

  void OnEnable() override;

 private:
  // Places the trailer at the coupling point and, when `couple`, hinges it to the truck body.
  void Place(GameObject& trailer, bool couple);
};

}  // namespace hr
