#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace hr {

// A circle around the object's origin (plus Offset); radius in local units, scaled by the
// larger of the object's world scales.
class CircleCollider2D : public Collider2D {
  HR_COMPONENT(CircleCollider2D)

 public:
  float Radius = 0.5f;

  void SetRadius(float r);

 protected:
  void BuildShape(ShapeSink& sink) const override;
  bool ShapeDiffers() const override;
  void KeepShape() override;

 private:
  float builtRadius_ = 0;
};

}  // namespace hr
