#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

class Template;

// A button that opens a panel template by name: every press creates another instance (a root of
// the current scene). It dims while a touch is down on it; it has no locked state.
class ResourcesButton : public Component {
  HR_COMPONENT(ResourcesButton)

 public:
  std::string ResourceName;
  Template* ResourceTransform = nullptr;  // the template once loaded

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
};

}  // namespace hr
