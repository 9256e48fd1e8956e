#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/scene/Reflect.h"

namespace hr {

class SpriteRenderer;

// A night-lit sprite (a window, a street lamp, a truck's light): its own SpriteRenderer is tinted
// with GamePlay::BlackoutColor (white, the night level as alpha), so it appears as night falls.
// While enabled it listens to GamePlay::BlackoutEvent (an owned subscription: never called once
// this component is destroyed); it is drawn only on the road (scene 2).
class Blackout : public Component {
  HR_COMPONENT(Blackout)

 public:
  Ref<SpriteRenderer> BlackoutRenderer;  // the own renderer, looked up when first enabled
  bool IsCallback = false;               // listening to BlackoutEvent (run-time state)

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Paint();

  Subscription event_;
};

}  // namespace hr
