#pragma once
#include "platform/scene/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace hr {

enum class SliderDirection : int32_t { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

// A lever or bar set by dragging or tapping along it. The fill rect's anchors span from the
// start to the value, the handle rect's anchors sit at the value; both should be children of
// objects spanning the slider's track (their parents' rects are the track).
class Slider : public Component {
  HR_COMPONENT(Slider)

 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  CallList OnValueChanged;  // called with the new value

  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

  // Sets the value (clamped, rounded when wholeNumbers) and calls OnValueChanged if it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // Value as 0..1 of the range.
  float normalizedValue() const;
  // The value a touch at a screen point asks for.
  float ValueAt(Vector2 screen);
  // The screen point on the track that stands for a value.
  Vector2 ScreenPointFor(float v);

 private:
  float Constrain(float v) const;
  RectTransform* Track();
  void UpdateVisuals();
};

}  // namespace hr
