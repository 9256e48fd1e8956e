#include "cargo/LoaderCamera.h"

#include "platform/core/GameObject.h"

namespace hr {

HR_REGISTER_COMPONENT(LoaderCamera, Component) {
  t.Field("TargetX", &LoaderCamera::TargetX);
  t.Field("TargetY", &LoaderCamera::TargetY);
  t.Field("Difference", &LoaderCamera::Difference);
  t.Field("TargetPosition", &LoaderCamera::TargetPosition);
  t.Field("CameraTransform", &LoaderCamera::CameraTransform);
}

void LoaderCamera::Start() {
  CameraTransform = &gameObject();
  // Until a target is read the view stays where the scene put it.
  const Vector3 at = transform().position();
  TargetPosition = {at.x - Difference.x, at.y - Difference.y, 0};
}

void LoaderCamera::Update() {
  // A missing target keeps that axis where it was.
  if (GameObject* x = TargetX.get()) TargetPosition.x = x->transform().position().x;
  if (GameObject* y = TargetY.get()) TargetPosition.y = y->transform().position().y;
  if (GameObject* camera = CameraTransform.get())
    camera->transform().SetPosition(
        {TargetPosition.x + Difference.x, TargetPosition.y + Difference.y, Difference.z});
}

}  // namespace hr
