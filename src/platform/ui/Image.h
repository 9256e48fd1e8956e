#pragma once
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace hr {

class Sprite;

// How an image covers its rect: the picture stretched, stretched with fixed borders (nine
// slices from the picture's border), or shown in part by fillAmount.
enum class ImageType : int32_t { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// A picture (or, without one, plain colour) filling its rect, tinted by `color`.
class Image : public Graphic {
  HR_COMPONENT(Image)

 public:
  Sprite* sprite = nullptr;
  ImageType imageType = ImageType::Simple;  // "type" names the component in layouts
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int32_t fillOrigin = 0;
  float fillAmount = 1;        // 0..1
  bool fillClockwise = true;   // radial fills
  bool preserveAspect = false; // simple and filled: keep the picture's proportions, centred

  void Draw(UiDrawContext& ctx) override;

  // The picture's part shown, in the element's local units: triangles as positions and texture
  // coordinates, appended. Used by Draw; public so the geometry can be checked on its own.
  void BuildMesh(const Rect& rect, std::vector<Vector2>& positions, std::vector<Vector2>& uvs,
                 std::vector<int>& indices) const;

 private:
  void BuildFill(const Rect& r, std::vector<Vector2>& pos, std::vector<Vector2>& uv, std::vector<int>& idx) const;
  void BuildRadial(const Rect& r, std::vector<Vector2>& pos, std::vector<Vector2>& uv, std::vector<int>& idx) const;

  // A sliced picture's nine quads, kept so a steady frame allocates nothing.
  mutable Sprite::Geometry sliced_;
};

}  // namespace hr
