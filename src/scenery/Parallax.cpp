/*
 * Start captures the object's placed position, and each LateUpdate replaces its x and writes the
 * whole vector back. A y or z set elsewhere after Start is therefore overwritten;
 * BackgroundPosition is the place to change it.
 */
#include "scenery/Parallax.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace hr {

HR_REGISTER_COMPONENT(Parallax, Component) {
  t.Field("ParallaxValue", &Parallax::ParallaxValue);
  t.Field("BackgroundTransform", &Parallax::BackgroundTransform);
  t.Field("TargetTransform", &Parallax::TargetTransform);
  t.Field("BackgroundPosition", &Parallax::BackgroundPosition);
}

void Parallax::Start() {
  BackgroundTransform = &gameObject();
  BackgroundPosition = transform().position();
  if (Camera* main = Camera::Main()) TargetTransform = &main->gameObject();
}

void Parallax::LateUpdate() {
  if (!TargetTransform)
    if (Camera* main = Camera::Main()) TargetTransform = &main->gameObject();
  GameObject* camera = TargetTransform.get();
  GameObject* layer = BackgroundTransform.get();
  if (!camera || !layer) return;
  // The placed x is not added in: at a rate of 0.5 and a camera x of 40 the layer stands at 20.
  BackgroundPosition.x = LayerX(ParallaxValue, camera->transform().position().x);
  layer->transform().SetPosition(BackgroundPosition);
}

}  // namespace hr
