#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

class Template;

// Decides, once, when its scene first starts, whether a tip or the gift is shown there. Tips are
// numbered in the order a new player meets them; the preference "Tip" is the number of the next
// one due, so each is shown once and in order. Without a tip due, the garage may offer the gift
// once (network on, more than kGiftPlaySeconds of play, "Gift" absent).
class EventManager : public Component {
  HR_COMPONENT(EventManager)

 public:
  static constexpr const char* kTipKey = "Tip";
  static constexpr const char* kGiftKey = "Gift";
  static constexpr const char* kGiftTemplate = "Gift";
  static constexpr float kGiftPlaySeconds = 1000;  // play time the gift needs, exceeded strictly

  int32_t TipIndex = 0;  // the number of this scene's tip

  void Start() override;

  // "Tip_3" for tip 3.
  static std::string TipTemplateName(int32_t index);
  // Whether the gift is due now (the tip check has come first).
  static bool GiftDue();

 private:
  Template* messageTemplate_ = nullptr;  // the tip or gift template once loaded
};

}  // namespace hr
