/*
 * Moves the content by changing its anchoredPosition and then pushes it back within the viewport's
 * limits. Drags and direct offsets both go through SetContentOffset, so both end in Clamp. Limits
 * are measured in screen pixels and the correction is converted back to the units of the content's
 * parent.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/ui/PointerEvent.h"

namespace hr {

HR_REGISTER_COMPONENT(ScrollView, Component) {
  t.Field("content", &ScrollView::content);
  t.Field("viewport", &ScrollView::viewport);
  t.Field("horizontal", &ScrollView::horizontal);
  t.Field("vertical", &ScrollView::vertical);
}

RectTransform* ScrollView::View() {
  RectTransform* v = viewport.get();
  return v ? v : gameObject().GetComponent<RectTransform>();
}

void ScrollView::OnEnable() {
  if (RectTransform* v = View()) v->SetClipsChildren(true);
}

void ScrollView::OnDisable() {
  if (RectTransform* v = View()) v->SetClipsChildren(false);
}

void ScrollView::OnDrag(const PointerEvent& e) {
  RectTransform* c = content.get();
  if (!c) return;
  // Each drag event adds the whole distance since the press to this start, so clamping at an edge
  // builds up no error.
  if (e.dragBegins) startPosition_ = c->anchoredPosition;
  // Screen pixels to the content's parent units.
  Vector2 delta = e.position - e.pressPosition;
  // ApplyVector is used because this is a distance, not a point.
  delta = RectTransform::ParentFrameOf(c->gameObject()).matrix.Inverse().ApplyVector(delta);
  Vector2 target = startPosition_;
  if (horizontal) target.x += delta.x;
  if (vertical) target.y += delta.y;
  SetContentOffset(target);
}

void ScrollView::SetContentOffset(Vector2 anchoredPosition) {
  RectTransform* c = content.get();
  if (!c) return;
  c->anchoredPosition = anchoredPosition;
  Clamp();
}

void ScrollView::Clamp() {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  // Both rects in screen pixels (the view is not expected to be rotated).
  Rect cb = c->ScreenBounds(), vb = v->ScreenBounds();
  Vector2 fix;
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    float cMax = cMin + cSize, vMax = vMin + vSize;
    // Content 300 wide starting at 20 over a view spanning 0..200 leaves a gap on the left, so the
    // correction is -20. Content of equal size is lined up with the view.
    if (cSize >= vSize) {  // cover the view
      if (cMin > vMin) return vMin - cMin;
      if (cMax < vMax) return vMax - cMax;
    } else {  // stay inside it
      if (cMin < vMin) return vMin - cMin;
      if (cMax > vMax) return vMax - cMax;
    }
    return 0.0f;
  };
  if (horizontal) fix.x = axis(cb.x, cb.width, vb.x, vb.width);
  if (vertical) fix.y = axis(cb.y, cb.height, vb.y, vb.height);
  if (fix == Vector2{}) return;
  fix = RectTransform::ParentFrameOf(c->gameObject()).matrix.Inverse().ApplyVector(fix);
  c->anchoredPosition += fix;
}

}  // namespace hr
