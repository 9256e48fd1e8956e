#include "scenery/LabCamera.h"

namespace hr {

HR_REGISTER_COMPONENT(LabCamera, Component) {
  t.Field("Target", &LabCamera::Target);
  t.Field("Offset", &LabCamera::Offset);
}

void LabCamera::LateUpdate() {
  if (GameObject* t = Target.get()) transform().SetPositionAndRotation(t->transform().position() + Offset, 0);
}

}  // namespace hr
