/*
 * Each late update puts the object at the target's position plus Offset with rotation 0; while
 * Target is empty the TargetType lookup runs again every frame.
 */
#include "scenery/LabCamera.h"

#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(LabCamera, Component) {
  t.Field("Target", &LabCamera::Target);
  t.Field("TargetType", &LabCamera::TargetType);
  t.Field("Offset", &LabCamera::Offset);
}

void LabCamera::LateUpdate() {
  GameObject* t = Target.get();
  if (!t && !TargetType.empty())
    if (auto* c = dynamic_cast<Component*>(GamePlay::FindObjectByTypeName(TargetType))) t = &c->gameObject();
  if (t) transform().SetPositionAndRotation(t->transform().position() + Offset, 0);
}

}  // namespace hr
