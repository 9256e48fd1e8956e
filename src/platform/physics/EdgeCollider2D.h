#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace hr {

// Two-sided line segments through the points, in the object's local space.
class EdgeCollider2D : public Collider2D {
  HR_COMPONENT(EdgeCollider2D)

 public:
  std::vector<Vector2> Points;

  void SetPoints(std::vector<Vector2> points);

 protected:
  void BuildShape(ShapeSink& sink) const override;
  bool ShapeDiffers() const override;
  void KeepShape() override;

 private:
  std::vector<Vector2> builtPoints_;
};

}  // namespace hr
