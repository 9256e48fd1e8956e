#pragma once
#include "platform/scene/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace hr {

// Pans a content rect inside a viewport that clips it, by dragging anywhere over it. The
// content is kept covering the viewport (or, when smaller, inside it) along each scrolling axis.
class ScrollView : public Component {
  HR_COMPONENT(ScrollView)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rect
  bool horizontal = true;
  bool vertical = true;

  void OnEnable() override;
  void OnDisable() override;
  void OnDrag(const PointerEvent& e) override;

  // Moves the content by a screen-pixel offset from where it stood, clamped.
  void SetContentOffset(Vector2 anchoredPosition);
  // Brings the content back within its limits.
  void Clamp();

 private:
  RectTransform* View();
  Vector2 startPosition_;
};

}  // namespace hr
