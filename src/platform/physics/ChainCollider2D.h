#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace hr {

// A one-sided chain through the points, in the object's local space. A loop is solid inside
// whatever its winding; an open chain collides on the right-hand side of its direction. Points
// closer than 0.01 to the previous one are dropped (Box2D rejects them).
class ChainCollider2D : public Collider2D {
  HR_COMPONENT(ChainCollider2D)

 public:
  std::vector<Vector2> Points;
  bool Loop = true;

  void SetPoints(std::vector<Vector2> points, bool loop);

 protected:
  void BuildShape(ShapeSink& sink) const override;
  bool ShapeDiffers() const override;
  void KeepShape() override;

 private:
  std::vector<Vector2> builtPoints_;
  bool builtLoop_ = true;
};

}  // namespace hr
