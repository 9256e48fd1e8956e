#pragma once
#include <cstdint>

#include "platform/core/Subscription.h"
#include "platform/scene/Reflect.h"

namespace hr {

class AudioSource;
class Text;

// The cash display: while enabled it listens to cash changes, shows the cash in decimal on the
// first Text at or below its object and plays its own AudioSource's clip on every change. Each
// frame it is enabled it adds the frame time to GameData::PlayTime, so play time counts only
// while a cash display is enabled (one per screen: two enabled displays would count twice).
class Scoreboard : public Component {
  HR_COMPONENT(Scoreboard)

 public:
  bool IsCallback = false;  // subscribed to the cash notification (run-time state, not layout data)

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Changed(int32_t cash);
  void Show(int32_t cash);

  Subscription cash_;  // owned: never called once this display is destroyed
};

}  // namespace hr
