/*
 * Turns a list of vector layers into RGBA pixels. Each layer is blended in order into one float
 * canvas with premultiplied alpha, which is turned into straight 8-bit pixels only at the end.
 * Coverage comes from a shape's signed distance, taken first at block centres and then per pixel
 * where an edge may pass. Paints are sampled at the same picture-space point as the distance. A
 * last step spreads colour into transparent pixels, and halving keeps that colour without letting
 * it tint covered ones.
 */
#include "platform/render/VectorArt.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

Color MixColor(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Projects p onto the line and clamps to the segment's ends. With a = (0,0), b = (4,0), p = (7,4),
// t is 28/16, clamped to 1, so the result is the distance to b: 5. A segment of no length counts
// as the point a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a, ap = p - a;
  float len2 = Vector2::Dot(ab, ab);
  float t = len2 > 0 ? Clamp(Vector2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Length();
}

// Nonzero winding of the closed polygon around p.
bool Inside(const std::vector<Vector2>& pts, Vector2 p) {
  int winding = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    Vector2 a = pts[i], b = pts[(i + 1) % n];
    float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // An edge includes its lower end and excludes its upper one, so a corner level with p is not
    // counted twice. Upward edges with p on their left add one, downward edges with p on their
    // right take one away.
    if (a.y <= p.y) {
      if (b.y > p.y && cross > 0) ++winding;
    } else if (b.y <= p.y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

}  // namespace

Color Paint::At(Vector2 p) const {
  // A gradient without stops falls back to the plain colour, and a solid paint that has stops uses
  // the first.
  if (kind == Kind::Solid || stops.empty()) return stops.empty() ? color : stops.front().second;
  float t;
  if (kind == Kind::Linear) {
    Vector2 d = to - from;
    float len2 = Vector2::Dot(d, d);
    t = len2 > 0 ? Vector2::Dot(p - from, d) / len2 : 0.0f;
  } else {
    t = radius > 0 ? (p - from).Length() / radius : 0.0f;
  }
  t = Clamp(t, 0.0f, 1.0f);
  // From here on t lies past the first stop, so the scan can start at 1 and look back one.
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    // Takes the first stop at or past t, so stops must be in ascending order. With stops at 0.2
    // and 0.6, t = 0.3 mixes a quarter of the way. Two stops at one offset make a hard edge, with
    // the earlier colour at the offset itself.
    if (t <= stops[i].first) {
      float span = stops[i].first - stops[i - 1].first;
      return MixColor(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1.0f);
    }
  }
  return stops.back().second;
}

float Shape::Distance(Vector2 p) const {
  switch (kind) {
    case Kind::Rect: {
      Vector2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
      // A radius over half the shorter side would turn the inner rectangle below inside out.
      float r = Clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
      // Distances are taken from the rectangle shrunk by r, then r is subtracted to round the
      // corners. For a 10 x 6 rect with r = 1, the centre gives qx = -4, qy = -2, and so -2 - 1 =
      // -3, the distance to the nearest side.
      float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
      float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
      return outside + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case Kind::Ellipse: {
      float rx = std::max(radii.x, 1e-4f), ry = std::max(radii.y, 1e-4f);
      Vector2 q = p - center;
      if (std::fabs(rx - ry) < 1e-5f) return q.Length() - rx;
      float k0 = Vector2(q.x / rx, q.y / ry).Length();
      float k1 = Vector2(q.x / (rx * rx), q.y / (ry * ry)).Length();
      // Near the centre k1 goes to zero and cannot divide; the nearest edge there is the smaller
      // radius away.
      if (k1 < 1e-8f) return -std::min(rx, ry);
      // k0 is 1 on the edge, and k1 / k0 is how fast it grows there, so this is a first-order
      // distance. With radii 4 and 2 and q = (6,0): k0 = 1.5, k1 = 0.375, result 2.
      return k0 * (k0 - 1.0f) / k1;
    }
    case Kind::Polygon: {
      // Too few points enclose no area; the large positive distance reads as far outside.
      if (points.size() < 3) return 1e9f;
      float d = 1e30f;
      for (size_t i = 0, n = points.size(); i < n; ++i) d = std::min(d, SegmentDistance(p, points[i], points[(i + 1) % n]));
      return Inside(points, p) ? -d : d;
    }
    case Kind::Polyline: {
      if (points.empty()) return 1e9f;
      // Starting from the first point lets a single point draw as a round dot.
      float d = (p - points[0]).Length();
      for (size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i], points[i + 1]));
      if (closed && points.size() > 2) d = std::min(d, SegmentDistance(p, points.back(), points.front()));
      // Taking off half the width turns the distance to a thin line into the signed distance to a
      // solid stroke.
      return d - width * 0.5f;
    }
  }
  return 1e9f;
}

void Shape::Bounds(Vector2& mn, Vector2& mx) const {
  switch (kind) {
    case Kind::Rect:
      mn = min, mx = max;
      return;
    case Kind::Ellipse:
      mn = center - radii, mx = center + radii;
      return;
    case Kind::Polygon:
    case Kind::Polyline: {
      // Starts inside out so that the first point sets both corners; with no points the box
      // collapses to the origin instead.
      mn = {1e30f, 1e30f}, mx = {-1e30f, -1e30f};
      for (Vector2 q : points) {
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
      }
      if (points.empty()) mn = mx = {};
      if (kind == Kind::Polyline) {
        Vector2 w{width * 0.5f, width * 0.5f};
        mn -= w, mx += w;
      }
      return;
    }
  }
}

namespace {

// Composites one layer placed at `offset` (picture units) over the premultiplied canvas.
void DrawLayer(const PictureLayer& layer, Vector2 offset, const VectorPicture& pic, int w, int h,
               std::vector<float>& canvas) {
  const float sx = static_cast<float>(w) / pic.size.x, sy = static_cast<float>(h) / pic.size.y;
  // Coverage uses the distance in raster pixels; canvases stretched unevenly use the mean.
  const float pxPerUnit = 0.5f * (sx + sy);
  Vector2 mn, mx;
  layer.shape.Bounds(mn, mx);
  // Bounds leaves out the outline, so its outer half is added here, plus a pixel and a half for
  // the soft edge.
  float grow = (layer.hasOutline ? layer.outlineWidth * 0.5f : 0.0f) + 1.5f / pxPerUnit;
  mn = mn + offset - Vector2(grow, grow);
  mx = mx + offset + Vector2(grow, grow);
  // Clipping to the canvas leaves an empty range for a layer wholly off it, so the loops below do
  // nothing.
  int x0 = std::max(0, static_cast<int>(std::floor(mn.x * sx))), x1 = std::min(w, static_cast<int>(std::ceil(mx.x * sx)));
  // Rows count from the top.
  int y0 = std::max(0, static_cast<int>(std::floor((pic.size.y - mx.y) * sy)));
  int y1 = std::min(h, static_cast<int>(std::ceil((pic.size.y - mn.y) * sy)));
  const float halfOutline = layer.outlineWidth * 0.5f;
  const bool outline = layer.hasOutline && halfOutline > 0;
  // The estimate of an ellipse's distance can change faster than the true one; widen its margin.
  float lipschitz = 1;
  if (layer.shape.kind == Shape::Kind::Ellipse) {
    float lo = std::max(std::min(layer.shape.radii.x, layer.shape.radii.y), 1e-4f);
    lipschitz = std::max(layer.shape.radii.x, layer.shape.radii.y) / lo;
  }
  auto pointAt = [&](float x, float y) { return Vector2{x / sx, pic.size.y - y / sy}; };
  // Source-over on premultiplied values: the source is multiplied by its alpha here, the canvas
  // already is. Half-opaque white over opaque black gives 0.5 in each colour and alpha 0.5 + 1 *
  // 0.5 = 1.
  auto over = [&](float* dst, const Color& c, float cov) {
    float a = c.a * cov * layer.opacity;
    if (a <= 0) return;
    dst[0] = c.r * a + dst[0] * (1 - a);
    dst[1] = c.g * a + dst[1] * (1 - a);
    dst[2] = c.b * a + dst[2] * (1 - a);
    dst[3] = a + dst[3] * (1 - a);
  };
  // Blocks of pixels wholly inside or outside the edge (and clear of the outline band) are
  // decided by one distance at their centre: the distance changes by at most the block's
  // half diagonal across it.
  constexpr int kBlock = 8;
  for (int by = y0; by < y1; by += kBlock) {
    const int ey = std::min(by + kBlock, y1);
    for (int bx = x0; bx < x1; bx += kBlock) {
      const int ex = std::min(bx + kBlock, x1);
      // Taking off the offset samples a shifted copy in the shape's own coordinates, so its
      // gradient moves with it.
      Vector2 centre = pointAt(0.5f * static_cast<float>(bx + ex), 0.5f * static_cast<float>(by + ey)) - offset;
      float halfDiag = 0.5f * Vector2(static_cast<float>(ex - bx) / sx, static_cast<float>(ey - by) / sy).Length();
      // The extra pixel covers the soft edge, which reaches half a pixel to either side of the
      // true one.
      float margin = (halfDiag + 1.0f / pxPerUnit) * lipschitz;
      float dc = layer.shape.Distance(centre);
      const bool fillOut = !layer.hasFill || dc > margin;
      const bool fillIn = layer.hasFill && dc < -margin;
      const bool outlineOut = !outline || std::fabs(dc) - margin > halfOutline;
      if (fillOut && outlineOut) continue;
      // Deep inside the fill, coverage is known to be 1, so the distance is skipped per pixel; the
      // paint is still sampled because it may be a gradient.
      const bool exact = !(fillIn && outlineOut);
      for (int y = by; y < ey; ++y) {
        for (int x = bx; x < ex; ++x) {
          Vector2 q = pointAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - offset;
          float* dst = &canvas[(static_cast<size_t>(y) * w + x) * 4];
          if (!exact) {
            over(dst, layer.fill.At(q), 1.0f);
            continue;
          }
          float d = layer.shape.Distance(q);
          if (layer.hasFill) {
            // Coverage falls from 1 to 0 across one pixel centred on the edge. At 2 pixels per
            // unit, d = 0 gives 0.5, d = -0.25 gives 1 and d = 0.25 gives 0.
            float cov = Clamp(0.5f - d * pxPerUnit, 0.0f, 1.0f);
            if (cov > 0) over(dst, layer.fill.At(q), cov);
          }
          if (outline) {
            // The absolute distance makes a band on both sides of the edge. It is blended after
            // the fill, so it covers the fill's soft rim.
            float cov = Clamp(0.5f - (std::fabs(d) - halfOutline) * pxPerUnit, 0.0f, 1.0f);
            if (cov > 0) over(dst, layer.outline.At(q), cov);
          }
        }
      }
    }
  }
}

// Gives fully transparent pixels next to drawn ones their neighbours' colour, so filtering
// between a drawn edge and the empty canvas does not darken the edge.
void BleedColours(std::vector<uint8_t>& px, int w, int h) {
  for (int pass = 0; pass < 2; ++pass) {
    // Reading from a copy keeps each pass to one pixel of spread, whatever the scan order; two
    // passes reach two pixels.
    std::vector<uint8_t> src = px;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t* d = &px[(static_cast<size_t>(y) * w + x) * 4];
        if (src[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const uint8_t* s = &src[(static_cast<size_t>(ny) * w + nx) * 4];
            // Skips pixels that have no colour yet. Those filled by the first pass still have zero
            // alpha but count in the second through their colour.
            if (s[3] == 0 && !(s[0] | s[1] | s[2])) continue;
            for (int k = 0; k < 3; ++k) sum[k] += s[k];
            ++n;
          }
        }
        if (n == 0) continue;
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(sum[k] / n);
      }
    }
  }
}

}  // namespace

std::vector<uint8_t> RasterizePicture(const VectorPicture& pic, int w, int h) {
  std::vector<uint8_t> out;
  if (w <= 0 || h <= 0 || pic.size.x <= 0 || pic.size.y <= 0) return out;
  std::vector<float> canvas(static_cast<size_t>(w) * h * 4, 0.0f);
  for (const PictureLayer& layer : pic.layers) {
    if (!pic.wrap) {
      DrawLayer(layer, {}, pic, w, h, canvas);
      continue;
    }
    // Draws the layer in all nine tile positions before the next layer, so layer order holds
    // across the seams. A shape past the right edge shows up at the left through the copy shifted
    // by -size.x.
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox)
        DrawLayer(layer, {static_cast<float>(ox) * pic.size.x, static_cast<float>(oy) * pic.size.y}, pic, w, h, canvas);
  }
  out.resize(canvas.size());
  for (size_t i = 0; i < canvas.size(); i += 4) {
    float a = canvas[i + 3];
    // Undoes the premultiplication; almost empty pixels become black instead of dividing by nearly
    // zero.
    float inv = a > 1e-6f ? 1.0f / a : 0.0f;
    for (int k = 0; k < 3; ++k) out[i + k] = static_cast<uint8_t>(Clamp(canvas[i + k] * inv, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[i + 3] = static_cast<uint8_t>(Clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  BleedColours(out, w, h);
  return out;
}

std::vector<uint8_t> HalveRaster(const std::vector<uint8_t>& rgba, int& width, int& height) {
  // Rounding up keeps an odd last row or column: 5 wide becomes 3, the last from a single source
  // column. A side of 1 stays 1.
  const int w = width, h = height, hw = (w + 1) / 2, hh = (h + 1) / 2;
  std::vector<uint8_t> out(static_cast<size_t>(hw) * static_cast<size_t>(hh) * 4);
  for (int y = 0; y < hh; ++y)
    for (int x = 0; x < hw; ++x) {
      uint32_t sum[3] = {0, 0, 0}, plain[3] = {0, 0, 0}, alpha = 0, n = 0;
      for (int sy = 2 * y; sy < std::min(h, 2 * y + 2); ++sy)
        for (int sx = 2 * x; sx < std::min(w, 2 * x + 2); ++sx) {
          const uint8_t* p = &rgba[(static_cast<size_t>(sy) * w + sx) * 4];
          for (int c = 0; c < 3; ++c) {
            sum[c] += p[c] * p[3];
            plain[c] += p[c];
          }
          alpha += p[3];
          ++n;
        }
      uint8_t* o = &out[(static_cast<size_t>(y) * hw + x) * 4];
      // With no alpha in the block the plain mean is used, so bled colour survives into smaller
      // rasters. A value of 200 at alpha 255 beside 100 at alpha 0 gives 200, with alpha 128.
      // Adding half the divisor rounds to nearest.
      for (int c = 0; c < 3; ++c)
        o[c] = static_cast<uint8_t>(alpha ? (sum[c] + alpha / 2) / alpha : (plain[c] + n / 2) / n);
      o[3] = static_cast<uint8_t>((alpha + n / 2) / n);
    }
  width = hw;
  height = hh;
  return out;
}

}  // namespace hr
