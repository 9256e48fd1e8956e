#pragma once
#include <cstdint>

#include "platform/core/Routine.h"
#include "platform/scene/Reflect.h"

namespace hr {

class Helper;
class Image;
class Sprite;
class Template;

// The help button of the road's panel: calls the tow truck ("Hepler", created 22 units ahead of
// the player's truck at height 1.2 in the current scene) and sends it away, and charges 200
// every 10 s while help is on, whatever the tow truck is doing (the cash may go below zero).
// It keeps the tow truck it created, so a press before the truck has registered (it does in its
// own start, a frame later) reaches that truck instead of making a second one; switching help
// off while the template is still awaited cancels that call. Hiding the panel (the map, the
// yards) switches help off without telling the truck, which goes with its scene.
class HelperManager : public Component {
  HR_COMPONENT(HelperManager)

 public:
  static constexpr const char* kTemplate = "Hepler";
  static constexpr int32_t kFee = 200;
  static constexpr float kFeeSeconds = 10;
  static constexpr float kAhead = 22;     // units ahead of the truck's root
  static constexpr float kHeight = 1.2f;  // world height it is created at, above the road

  Ref<GameObject> PricePanel;   // shown while help is on
  Ref<Image> PriceImage;        // fills over the fee period
  Ref<Image> ButtonImage;
  Sprite* HelpImage = nullptr;    // help off: call
  Sprite* RevokeImage = nullptr;  // help on: send away
  Template* HeplerTransform = nullptr;  // the tow-truck template once loaded
  float PaymentTime = 0;  // seconds since the last charge
  bool IsHelper = false;
  Ref<GameObject> HelperInstance;  // the tow truck this created, until it is gone

  // Advances the fee clock by `dt`; true when a fee is due (the clock then starts again at 0).
  static bool FeeDue(float& paymentTime, float dt);

  void Update() override;
  void OnDisable() override;

  // The help button.
  void Help();
  // The tow truck in the registry, else the one this created and that has not registered yet.
  Helper* Current() const;

 private:
  Routine Call();
  void ShowState();
};

}  // namespace hr
