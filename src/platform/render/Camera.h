#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Reflect.h"
#include "platform/core/Affine2.h"

namespace hr {

// Orthographic camera looking down the viewing axis at its object's position and rotation.
// The world pass draws the main camera's view: the active, enabled camera with the highest
// priority (equal priorities: the one enabled earliest).
class Camera : public Component {
  HR_COMPONENT(Camera)

 public:
  // Half the visible height, world units.
  float orthographicSize = 5;
  Color backgroundColor{0.53f, 0.72f, 0.88f, 1};
  int32_t priority = 0;

  static Camera* Main();

  // Width over height of the drawing surface.
  float aspect() const;
  // World units to screen pixels (origin lower-left, y up) and back.
  Affine2 WorldToScreenMatrix() const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  // z of the result is the camera's own z.
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  // Visible world rectangle half extents (x: half width, y: orthographicSize).
  Vector2 HalfExtents() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hr
