#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

namespace hr {

HR_REGISTER_COMPONENT(MeshRenderer, Renderer) {
  t.Field("texture", &MeshRenderer::texture);
  t.Field("color", &MeshRenderer::color);
}

namespace {

struct ClipVertex {
  Vector2 p, uv;
};

ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
  return {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of the polygon where axis value * sign >= limit * sign (Sutherland-Hodgman).
void ClipAxis(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& tmp, bool uAxis, float limit, float sign) {
  tmp.clear();
  auto val = [&](const ClipVertex& v) { return ((uAxis ? v.uv.x : v.uv.y) - limit) * sign; };
  for (size_t i = 0; i < poly.size(); ++i) {
    const ClipVertex& a = poly[i];
    const ClipVertex& b = poly[(i + 1) % poly.size()];
    float da = val(a), db = val(b);
    if (da >= 0) tmp.push_back(a);
    if ((da >= 0) != (db >= 0)) tmp.push_back(Mix(a, b, da / (da - db)));
  }
  poly.swap(tmp);
}

}  // namespace

void MeshRenderer::SetMesh(std::vector<Vector2> localPositions, std::vector<Vector2> uvs, std::vector<int> indices) {
  positions_ = std::move(localPositions);
  uvs_ = std::move(uvs);
  indices_ = std::move(indices);
  if (uvs_.size() != positions_.size()) uvs_.assign(positions_.size(), Vector2());
  localMin_ = localMax_ = Vector2();
  if (!positions_.empty()) {
    localMin_ = localMax_ = positions_[0];
    for (const Vector2& p : positions_) {
      localMin_ = {std::min(localMin_.x, p.x), std::min(localMin_.y, p.y)};
      localMax_ = {std::max(localMax_.x, p.x), std::max(localMax_.y, p.y)};
    }
  }
  dirty_ = true;
}

void MeshRenderer::Rebuild() {
  drawn_.positions.clear();
  drawn_.uvs.clear();
  drawn_.indices.clear();
  builtTextured_ = texture != nullptr;
  dirty_ = false;
  const int n = static_cast<int>(positions_.size());
  std::vector<ClipVertex> poly, tmp;
  auto emit = [&](const std::vector<ClipVertex>& pts, float cu, float cv) {
    int base = static_cast<int>(drawn_.positions.size());
    for (const ClipVertex& v : pts) {
      drawn_.positions.push_back(v.p);
      drawn_.uvs.push_back({v.uv.x - cu, 1 - (v.uv.y - cv)});
    }
    for (size_t k = 1; k + 1 < pts.size(); ++k) {
      drawn_.indices.push_back(base);
      drawn_.indices.push_back(base + static_cast<int>(k));
      drawn_.indices.push_back(base + static_cast<int>(k) + 1);
    }
  };
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    int ia = indices_[t], ib = indices_[t + 1], ic = indices_[t + 2];
    if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
    std::vector<ClipVertex> tri{{positions_[ia], uvs_[ia]}, {positions_[ib], uvs_[ib]}, {positions_[ic], uvs_[ic]}};
    if (!builtTextured_) {
      emit(tri, 0, 0);
      continue;
    }
    float minU = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x}), maxU = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
    float minV = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y}), maxV = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
    const float eps = 1e-4f;  // uv noise at a tile line must not open a sliver cell
    int i0 = static_cast<int>(std::floor(minU + eps)), i1 = static_cast<int>(std::ceil(maxU - eps)) - 1;
    int j0 = static_cast<int>(std::floor(minV + eps)), j1 = static_cast<int>(std::ceil(maxV - eps)) - 1;
    i1 = std::max(i1, i0);
    j1 = std::max(j1, j0);
    if (i0 == i1 && j0 == j1) {
      emit(tri, static_cast<float>(i0), static_cast<float>(j0));
      continue;
    }
    for (int j = j0; j <= j1; ++j) {
      for (int i = i0; i <= i1; ++i) {
        poly = tri;
        ClipAxis(poly, tmp, true, static_cast<float>(i), 1);
        if (poly.size() >= 3) ClipAxis(poly, tmp, true, static_cast<float>(i + 1), -1);
        if (poly.size() >= 3) ClipAxis(poly, tmp, false, static_cast<float>(j), 1);
        if (poly.size() >= 3) ClipAxis(poly, tmp, false, static_cast<float>(j + 1), -1);
        if (poly.size() >= 3) emit(poly, static_cast<float>(i), static_cast<float>(j));
      }
    }
  }
}

const MeshRenderer::DrawnMesh& MeshRenderer::drawnMesh() {
  if (dirty_ || builtTextured_ != (texture != nullptr)) Rebuild();
  return drawn_;
}

void MeshRenderer::Draw(DrawBatcher& out) {
  if (indices_.empty()) return;
  if (dirty_ || builtTextured_ != (texture != nullptr)) Rebuild();
  out.SetModel(LocalToWorld(transform()));
  out.Add(texture ? texture->texture() : 0, drawn_.positions, drawn_.uvs, ToColor32(color), drawn_.indices);
}

}  // namespace hr
