/*
 * Polls the loader's IsCoupled on each Update and picks one of two sprites to match. If the loader
 * or the renderer is missing, the lamp keeps the sprite it last had.
 */
#include "cargo/CouplerLamp.h"

#include "cargo/MovableLoader.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace hr {

HR_REGISTER_COMPONENT(CouplerLamp, Component) {
  t.Field("Loader", &CouplerLamp::Loader);
  t.Field("LampRenderer", &CouplerLamp::LampRenderer);
  t.Field("LampOn", &CouplerLamp::LampOn);
  t.Field("LampOff", &CouplerLamp::LampOff);
}

void CouplerLamp::Update() {
  const MovableLoader* loader = Loader.get();
  SpriteRenderer* lamp = LampRenderer.get();
  if (!loader || !lamp) return;
  lamp->sprite = loader->IsCoupled ? LampOn : LampOff;
}

}  // namespace hr
