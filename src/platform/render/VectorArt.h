#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace hr {

// A colour source: solid, or a linear or radial gradient through colour stops (offsets 0..1).
struct Paint {
  enum class Kind : uint8_t { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color;
  Vector2 from, to;  // linear: the 0 and 1 ends; radial: from = centre
  float radius = 1;  // radial
  std::vector<std::pair<float, Color>> stops;

  // Colour at a canvas point (picture units).
  Color At(Vector2 p) const;
};

// A shape on the canvas (picture units, origin lower-left, y up).
struct Shape {
  enum class Kind : uint8_t { Rect, Ellipse, Polygon, Polyline };
  Kind kind = Kind::Rect;
  Vector2 min, max;       // rect
  float cornerRadius = 0;  // rect
  Vector2 center, radii;   // ellipse (a circle has equal radii)
  std::vector<Vector2> points;  // polygon, polyline
  bool closed = false;    // polyline
  float width = 1;        // polyline stroke width; joins and caps are round

  // Signed distance to the outline: negative inside. Exact for rects, circles, polygons and
  // strokes; a close estimate near the edge of an ellipse.
  float Distance(Vector2 p) const;
  void Bounds(Vector2& mn, Vector2& mx) const;
};

struct PictureLayer {
  Shape shape;
  bool hasFill = true;
  Paint fill;
  bool hasOutline = false;
  Paint outline;
  float outlineWidth = 0;  // centred on the shape's edge, picture units
  float opacity = 1;
};

// A picture: layers drawn in order over a transparent canvas.
struct VectorPicture {
  Vector2 size{1, 1};
  // Tileable: shapes crossing an edge continue at the opposite edge.
  bool wrap = false;
  std::vector<PictureLayer> layers;
};

// Rasterises with analytic anti-aliasing (coverage from the signed distance, per pixel) into
// `width` x `height` RGBA pixels, rows top first, straight alpha. The canvas is stretched to
// the raster.
std::vector<uint8_t> RasterizePicture(const VectorPicture& picture, int width, int height);

// A raster at half the size (rounded up): each pixel the alpha-weighted mean of up to 2x2 of the
// source, so colour bled into transparent pixels stays out of covered ones. `width` and `height`
// are the source's on entry and the result's on return.
std::vector<uint8_t> HalveRaster(const std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace hr
