#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

// Gives the label on its own object a fixed localised text: when it first starts it sets the
// Text to GamePlay::GetContent(ContentKey). It does not follow later language changes.
class GetContent : public Component {
  HR_COMPONENT(GetContent)

 public:
  std::string ContentKey;

  void Start() override;
};

}  // namespace hr
