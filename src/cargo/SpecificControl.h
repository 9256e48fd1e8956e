#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Reflect.h"

namespace hr {

class CargoSpecific;

// The yard camera of a self-propelled cargo category, and the yard's drive control. When it
// starts it takes the published unit; in the loading yard with none published it creates one
// from the cargo template under the vehicle holder (waiting in 0.1 s steps while the template is
// missing). Once it has a unit the camera follows it at Difference every frame. With no unit
// (outside the loading yard, or while the template is missing) the camera stays where the scene
// put it and drive inputs do nothing.
class SpecificControl : public Component {
  HR_COMPONENT(SpecificControl)

 public:
  Ref<GameObject> CameraTransform;
  Ref<GameObject> TargetTransform;
  Vector3 Difference{0, 0, -10};
  Ref<CargoSpecific> _cargoSpecific;
  bool IsStart = false;  // a unit was found or created

  // The yard's drive control: +1 / -1 while held, 0 on release.
  void Motor(float _value);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Follow(CargoSpecific* unit);
};

}  // namespace hr
