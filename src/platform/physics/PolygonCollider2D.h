#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace hr {

// A filled polygon in the object's local space; a concave outline is cut into triangles.
class PolygonCollider2D : public Collider2D {
  HR_COMPONENT(PolygonCollider2D)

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
