/*
 * Converts between a value, its 0..1 fraction of the range and a point on the track. Presses and
 * drags go through ValueAt to SetValue, which constrains the value, moves the visuals and notifies
 * on a change. The visuals are driven purely by anchors, so the layout pass places the fill and
 * handle.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/PointerEvent.h"

namespace hr {

HR_REGISTER_COMPONENT(Slider, Component) {
  t.Field("value", &Slider::value);
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  t.Field("interactable", &Slider::interactable);
  t.Field("direction", &Slider::direction);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
  t.Field("OnValueChanged", &Slider::OnValueChanged);
  t.Op("SetValue", &Slider::SetValue);
}

float Slider::Constrain(float v) const {
  // Sorted so that clamping also works when minValue is larger than maxValue, a range that runs
  // backwards.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero; it reads as the start.
  if (maxValue == minValue) return 0;
  return Clamp((value - minValue) / (maxValue - minValue), 0, 1);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Constrain(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float old = value;
  SetValueWithoutNotify(v);
  // Compared after constraining, so dragging on past the end of the track, or within one
  // whole-number step, does not call again.
  if (value != old) OnValueChanged.Invoke(value);
}

void Slider::OnEnable() { UpdateVisuals(); }
// Code may write `value` directly: keep the fill and handle in step.
void Slider::LateUpdate() { UpdateVisuals(); }

RectTransform* Slider::Track() {
  // The handle's (or the fill's) parent rect, else the slider's own.
  for (RectTransform* part : {handleRect.get(), fillRect.get()})
    if (part && part->gameObject().parent())
      if (auto* t = part->gameObject().parent()->GetComponent<RectTransform>()) return t;
  return gameObject().GetComponent<RectTransform>();
}

Vector2 Slider::ScreenPointFor(float v) {
  RectTransform* track = Track();
  if (!track) return {};
  float t = maxValue != minValue ? Clamp((v - minValue) / (maxValue - minValue), 0, 1) : 0;
  // The track is measured from left or bottom, so the two reversed directions flip the fraction
  // here, and ValueAt flips it back.
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const Rect& r = track->rect();
  Vector2 local = vertical ? Vector2{r.center().x, r.y + r.height * t} : Vector2{r.x + r.width * t, r.center().y};
  return track->screenMatrix().Apply(local);
}

float Slider::ValueAt(Vector2 screen) {
  RectTransform* track = Track();
  // Without a track the current value is returned, so a touch asks for no change.
  if (!track) return value;
  Vector2 p = track->ScreenToLocal(screen);
  const Rect& r = track->rect();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  // A track with no length gives 0 instead of dividing by zero. For range 0..100, RightToLeft, on
  // a track from -100 to 100, a touch at local x 50 gives 0.75, flipped to 0.25, so the value is
  // 25.
  float t = vertical ? (r.height > 0 ? (p.y - r.y) / r.height : 0) : (r.width > 0 ? (p.x - r.x) / r.width : 0);
  t = Clamp(t, 0, 1);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  return Lerp(minValue, maxValue, t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (interactable) SetValue(ValueAt(e.position));
}

void Slider::OnDrag(const PointerEvent& e) {
  if (interactable) SetValue(ValueAt(e.position));
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // Picks the anchor component along the track; the other axis keeps what the layout gave it.
  auto axis = [vertical](Vector2& v) -> float& { return vertical ? v.y : v.x; };
  if (RectTransform* f = fillRect.get()) {
    // At t 0.25 the fill spans 0..0.25, or 0.75..1 when reversed, with the handle at 0.25 or 0.75.
    axis(f->anchorMin) = reversed ? 1 - t : 0;
    axis(f->anchorMax) = reversed ? 1 : t;
  }
  if (RectTransform* h = handleRect.get()) {
    float a = reversed ? 1 - t : t;
    axis(h->anchorMin) = a;
    axis(h->anchorMax) = a;
  }
}

}  // namespace hr
