#pragma once
#include "platform/render/Bounds.h"
#include "platform/render/Sprite.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Reflect.h"

namespace hr {

// Draws a picture at its object, tinted, in the world pass's sorting order. Simple pictures
// keep their own size (times the object's scale); sliced and tiled ones fill `size`.
class SpriteRenderer : public Renderer {
  HR_COMPONENT(SpriteRenderer)

 public:
  Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  // Drawn size for sliced and tiled pictures, world units before the object's scale.
  Vector2 size{1, 1};

  // World box around the drawn picture (zero size at the object when there is no picture).
  Bounds bounds() const;
  // The drawn rectangle in local units: lower-left corner and size.
  void LocalRect(Vector2& origin, Vector2& drawSize) const;

  void Draw(DrawBatcher& out) override;

 private:
  Sprite::Geometry geometry_;
};

}  // namespace hr
