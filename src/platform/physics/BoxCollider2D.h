#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace hr {

// An axis-aligned box in the object's local space, centred on its origin (plus Offset).
class BoxCollider2D : public Collider2D {
  HR_COMPONENT(BoxCollider2D)

 public:
  Vector2 Size{1, 1};

  void SetSize(Vector2 s);

 protected:
  void BuildShape(ShapeSink& sink) const override;
  bool ShapeDiffers() const override;
  void KeepShape() override;

 private:
  Vector2 builtSize_;
};

}  // namespace hr
