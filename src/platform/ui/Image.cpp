/*
 * Builds an image's triangles in local units and hands them to the batch. Draw empties the batch's
 * scratch arrays, BuildMesh appends a sliced, filled or plain mesh, and Draw then applies the
 * frame's matrix and the tint. The builders append and count indices from the vertices already
 * present, so they never assume empty arrays. No indices means there is nothing to draw.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/ui/UiBatcher.h"

namespace hr {

HR_REGISTER_COMPONENT(Image, Graphic) {
  t.Field("sprite", &Image::sprite);
  t.Field("imageType", &Image::imageType);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillAmount", &Image::fillAmount);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("preserveAspect", &Image::preserveAspect);
}

namespace {

// Texture coordinates of a local point (v = 0 at the top).
Vector2 UvOf(const Rect& r, Vector2 p) {
  // Local y grows upwards while v grows downwards, hence the 1 minus. A side of zero length yields
  // 0 instead of a division by zero.
  return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? 1 - (p.y - r.y) / r.height : 0};
}

void AddQuad(const Rect& full, const Rect& part, std::vector<Vector2>& pos, std::vector<Vector2>& uv,
             std::vector<int>& idx) {
  int b = static_cast<int>(pos.size());
  Vector2 c[4] = {part.min(), {part.x + part.width, part.y}, part.max(), {part.x, part.y + part.height}};
  for (Vector2 p : c) {
    pos.push_back(p);
    // Coordinates are taken against the full rectangle, so a half-filled image shows half the
    // picture rather than a squeezed whole.
    uv.push_back(UvOf(full, p));
  }
  for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(b + i);
}

Rect FitAspect(const Rect& r, Vector2 picture) {
  if (picture.x <= 0 || picture.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  // The smaller ratio fits both sides: a 200x100 picture in a 100x100 rectangle gets k = 0.5 and
  // becomes 100x50, centred.
  float k = std::min(r.width / picture.x, r.height / picture.y);
  Vector2 s = picture * k;
  Vector2 c = r.center();
  return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

}  // namespace

void Image::BuildMesh(const Rect& rect, std::vector<Vector2>& pos, std::vector<Vector2>& uv,
                      std::vector<int>& idx) const {
  Rect r = rect;
  if (preserveAspect && sprite && imageType != ImageType::Sliced) r = FitAspect(r, sprite->pixelSize());
  // A sliced image without a sprite or border falls through to the plain quad.
  if (imageType == ImageType::Sliced && sprite && !sprite->border.IsZero()) {
    Sprite::Geometry& g = sliced_;
    g.Clear();
    sprite->BuildGeometry(SpriteDrawMode::Sliced, r.min(), r.size(), 1.0f, false, false, g);
    int b = static_cast<int>(pos.size());
    pos.insert(pos.end(), g.positions.begin(), g.positions.end());
    uv.insert(uv.end(), g.uvs.begin(), g.uvs.end());
    // The sprite's indices count from its own first vertex and are shifted past those already
    // there.
    for (int i : g.indices) idx.push_back(b + i);
    return;
  }
  if (imageType == ImageType::Filled) {
    BuildFill(r, pos, uv, idx);
    return;
  }
  AddQuad(r, r, pos, uv, idx);
}

void Image::BuildFill(const Rect& r, std::vector<Vector2>& pos, std::vector<Vector2>& uv, std::vector<int>& idx) const {
  float f = Clamp(fillAmount, 0, 1);
  if (f <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    // A full circle covers the whole rectangle, so a single quad replaces the fan.
    if (f >= 1) AddQuad(r, r, pos, uv, idx);
    else BuildRadial(r, pos, uv, idx);
    return;
  }
  Rect part = r;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = r.width * f;
    // Origin 1 anchors the fill at the far side: width 100 at 0.3 gives a strip 30 wide, starting
    // 70 in.
    if (fillOrigin == 1) part.x = r.x + r.width - part.width;
  } else {
    part.height = r.height * f;
    if (fillOrigin == 1) part.y = r.y + r.height - part.height;
  }
  AddQuad(r, part, pos, uv, idx);
}

void Image::BuildRadial(const Rect& r, std::vector<Vector2>& pos, std::vector<Vector2>& uv, std::vector<int>& idx) const {
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  // Angles are in degrees, counter-clockwise from the right; a fill origin outside 0..3 is clamped
  // to keep the index valid.
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * Clamp(fillAmount, 0, 1);
  Vector2 c = r.center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Sweep positions (degrees from the start) of the corners inside the filled part: between
  // them the outline is one straight edge, so a fan through them is exact.
  float stops[6] = {0, sweep};
  // Two ends plus at most four corners fill the six slots.
  size_t n = 2;
  for (Vector2 k : {Vector2{hw, hh}, Vector2{-hw, hh}, Vector2{-hw, -hh}, Vector2{hw, -hh}}) {
    float a = std::atan2(k.y, k.x) * kRadToDeg;
    // Adding 720 keeps fmod's argument positive. Starting at the top (90) and going clockwise, a
    // square's upper right corner at 45 degrees gets s = 45.
    float s = std::fmod(dir * (a - start) + 720.0f, 360.0f);
    // Corners that coincide with an end are left out, as they would only add empty triangles.
    if (s > 0 && s < sweep) stops[n++] = s;
  }
  // The fan needs its stops in sweep order. Half a square clockwise from the top has 0, 180, 45,
  // 135 and becomes 0, 45, 135, 180.
  for (size_t i = 1; i < n; ++i)  // at most six entries
    for (size_t j = i; j > 0 && stops[j] < stops[j - 1]; --j) std::swap(stops[j], stops[j - 1]);
  auto edge = [&](float s) {
    float a = (start + dir * s) * kDegToRad;
    float cx = std::cos(a), cy = std::sin(a);
    // Distance from the centre to the nearer side along the ray. A ray almost parallel to a pair
    // of sides never meets them, so a huge distance takes them out of the choice.
    float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f, std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e30f);
    return Vector2{c.x + cx * t, c.y + cy * t};
  };
  int centre = static_cast<int>(pos.size());
  pos.push_back(c);
  uv.push_back(UvOf(r, c));
  for (size_t i = 0; i < n; ++i) {
    Vector2 p = edge(stops[i]);
    pos.push_back(p);
    uv.push_back(UvOf(r, p));
  }
  // Each pair of neighbouring stops makes one triangle with the centre, so four stops give three.
  for (size_t i = 0; i + 1 < n; ++i) {
    idx.push_back(centre);
    idx.push_back(centre + 1 + static_cast<int>(i));
    idx.push_back(centre + 2 + static_cast<int>(i));
  }
}

void Image::Draw(UiDrawContext& ctx) {
  Color32 col = ToColor32(color, ctx.alpha);
  // A fully transparent image is not drawn, but Raycast can still hit it, since it does not look
  // at colour.
  if (col.a == 0) return;
  auto& pos = ctx.batch.scratchPositions;
  auto& uv = ctx.batch.scratchUvs;
  auto& idx = ctx.batch.scratchIndices;
  auto& v = ctx.batch.scratchVertices;
  pos.clear();
  uv.clear();
  idx.clear();
  BuildMesh(ctx.frame.rect, pos, uv, idx);
  // Happens when a filled image has a fill amount of 0.
  if (idx.empty()) return;
  v.resize(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) v[i] = {ctx.frame.matrix.Apply(pos[i]), col, uv[i]};
  // Without a sprite, texture 0 is passed.
  ctx.batch.Add(sprite ? sprite->texture() : 0, v, idx);
}

}  // namespace hr
