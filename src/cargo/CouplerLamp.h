#pragma once
#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"

namespace hr {

class MovableLoader;
class Sprite;
class SpriteRenderer;

// A signal lamp on the gantry's hook: lit while the gantry holds a load, so the operator sees the
// coupling as well as hears it.
class CouplerLamp : public Component {
  HR_COMPONENT(CouplerLamp)

 public:
  Ref<MovableLoader> Loader;
  Ref<SpriteRenderer> LampRenderer;
  Sprite* LampOn = nullptr;
  Sprite* LampOff = nullptr;

 protected:
  void Update() override;
};

}  // namespace hr
