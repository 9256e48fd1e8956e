#pragma once
#include <cstdint>

#include "platform/scene/Reflect.h"

namespace hr {

// The gift panel (on the root of the "Gift" instance): accepting opens the game's store page
// (the setting "StoreUrl"), adds kGiftCash to the cash and closes the panel.
class Gift : public Component {
  HR_COMPONENT(Gift)

 public:
  static constexpr int32_t kGiftCash = 5000;
  static constexpr const char* kStoreUrlSetting = "StoreUrl";

  // The accept button.
  void Proceed();
};

}  // namespace hr
