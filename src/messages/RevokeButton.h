#pragma once

#include "platform/scene/Reflect.h"

namespace hr {

class Template;

// The way from the road and the yards back to the map. When enabled its label reads "wd_41"
// (abandon the trip) on the road (scene 2) and "wd_36" (finish) elsewhere. A click on the road
// creates another instance of the "Revoke" confirmation panel (every click one more: the button
// has no disabled state); in a yard it loads the map at once. It dims while a touch is down.
class RevokeButton : public Component {
  HR_COMPONENT(RevokeButton)

 public:
  Template* ResourceTransform = nullptr;  // the "Revoke" template once loaded

  static constexpr const char* kPanel = "Revoke";
  // The label's text key in scene `sceneId`.
  static const char* LabelKeyFor(int32_t sceneId);

  void OnEnable() override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
};

}  // namespace hr
