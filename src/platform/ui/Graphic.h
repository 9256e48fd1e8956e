#pragma once
#include "platform/scene/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace hr {

class UiBatcher;

// What a screen element draws with: the batch, its frame, and the alpha of its groups.
struct UiDrawContext {
  UiBatcher& batch;
  const RectTransform::Frame& frame;
  float alpha = 1;         // product of the enclosing groups' alpha
  float canvasScale = 1;   // screen pixels per canvas unit
};

// Base of drawn screen elements (images, labels): colour, and whether touches stop on it.
// Needs a RectTransform on its object.
class Graphic : public Component {
  HR_COMPONENT(Graphic)

 public:
  Color color = Color::White();
  bool raycastTarget = true;

  virtual void Draw(UiDrawContext& ctx) = 0;
  // Whether a touch at the screen point lands on this element.
  virtual bool HitTest(RectTransform& rt, Vector2 screen) { return rt.ContainsScreenPoint(screen); }
};

}  // namespace hr
