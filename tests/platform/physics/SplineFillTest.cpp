// Filling a ground outline: which outlines are height fields, and that both fills cover the
// outline exactly, the strips without long thin triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/PolygonMath.h"
#include "platform/physics/SplineFill.h"

namespace hr {
namespace {

struct ProfileCase {
  const char* name;
  // The first point must lie on the bottom, because the test takes the expected bottom from it.
  std::vector<Vector2> outline;  // counter-clockwise
  bool heightField;
  // Expected left to right whichever way the outline winds; left empty for outlines that are
  // refused.
  std::vector<Vector2> top;
};

TEST(SplineFillTest, TellsHeightFieldsFromOtherOutlinesOfEitherWinding) {
  const std::vector<ProfileCase> cases = {
      {"road", {{0, -12}, {120, -12}, {120, 0}, {60, 1.5f}, {0, 0}}, true, {{0, 0}, {60, 1.5f}, {120, 0}}},
      {"no walls", {{0, 0}, {10, 0}, {5, 5}}, true, {{0, 0}, {5, 5}, {10, 0}}},
      {"walls in pieces, bottom in pieces",
       {{0, 0}, {2, 0}, {4, 0}, {4, 1}, {4, 2}, {0, 2}, {0, 1}},
       true,
       {{0, 2}, {4, 2}}},
      {"overhang", {{0, 0}, {10, 0}, {10, 2}, {6, 3}, {8, 4}, {0, 4}}, false, {}},
      {"vertical step on top", {{0, 0}, {10, 0}, {10, 2}, {5, 2}, {5, 3}, {0, 3}}, false, {}},
      {"sloping bottom", {{0, 0}, {10, -1}, {10, 2}, {0, 2}}, false, {}},
      {"top down to the bottom between", {{0, 0}, {10, 0}, {10, 2}, {5, 0}, {0, 2}}, false, {}},
      {"wall going back down", {{0, 0}, {10, 0}, {10, 3}, {10, 2}, {0, 2}}, false, {}},
      {"flat", {{0, 0}, {5, 0}, {10, 0}}, false, {}},
      {"two points", {{0, 0}, {5, 0}}, false, {}},
  };
  for (const ProfileCase& c : cases) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reversed ? ", clockwise" : ""));
      std::vector<Vector2> outline = c.outline;
      if (reversed) std::reverse(outline.begin(), outline.end());
      std::vector<Vector2> top;
      // No case has its bottom at 99, so a bottom that was never written fails the comparison
      // below.
      float bottom = 99;
      ASSERT_EQ(SplineFill::TopProfile(outline, top, bottom), c.heightField);
      if (!c.heightField) continue;
      EXPECT_EQ(top, c.top);
      EXPECT_EQ(bottom, c.outline[0].y);
    }
  }
}

// Twice the signed area, positive when a, b, c run counter-clockwise: (0,0), (2,0), (0,2) gives 2
// * 2 - 0 * 0 = 4, an area of 2. Widening to double before subtracting keeps rounding from
// flipping the sign of thin triangles.
double Area2(Vector2 a, Vector2 b, Vector2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y);
}

// Even-odd test: each edge crossed to the right of p flips the answer, so winding does not matter.
// In the overhang outline below, (5, 3.5) has one crossing, at x = 7, and is inside; (8, 3.5) has
// none and is outside.
bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    // Comparing both ends with the same strict test skips level edges, so the division never meets
    // a zero height, and counts a corner shared by two edges once as the ray passes through it.
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

TEST(SplineFillTest, FillsCoverTheOutlineExactly) {
  // A rolling road 60 units long that does not start on a tile line, and an outline that is no
  // height field (ear clipping).
  std::vector<Vector2> road = {{-3, -12}, {57, -12}};
  // Runs from x = 57 back to -3, which keeps the outline counter-clockwise after the bottom edge.
  for (int i = 240; i >= 0; --i) {
    const float x = -3 + 0.25f * static_cast<float>(i);
    road.push_back({x, 1.1f * std::sin(x * 0.4f) + 0.3f * std::sin(x * 2.3f)});
  }
  std::vector<Vector2> overhang = {{0, 0}, {10, 0}, {10, 2}, {6, 3}, {8, 4}, {0, 4}};
  const float tile = 2;
  for (const std::vector<Vector2>* outline : {&road, &overhang}) {
    SCOPED_TRACE(outline == &road ? "road" : "overhang");
    SplineFill::Mesh m;
    SplineFill::Build(*outline, tile, 8, m);
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    double area = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const Vector2 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
      const double a2 = Area2(a, b, c);
      EXPECT_GT(a2, 0) << "triangles are counter-clockwise and never empty";
      area += a2 / 2;
      // The centroid is tested because corners lie on the outline itself, where Inside may go
      // either way.
      EXPECT_TRUE(Inside(*outline, (a + b + c) / 3));
      if (outline == &road) {
        // Strips: every triangle within one tile column.
        const float lo = std::min({a.x, b.x, c.x}), hi = std::max({a.x, b.x, c.x});
        // The nudges keep an edge lying on a tile line in its own column: for x from 2 to 4 both
        // sides give 1, while a plain floor of 4 / 2 would give 2.
        EXPECT_EQ(std::floor(lo / tile + 1e-4f), std::floor(hi / tile - 1e-4f)) << lo << " " << hi;
      }
    }
    for (size_t i = 0; i < m.positions.size(); ++i) {
      EXPECT_NEAR(m.uvs[i].x, m.positions[i].x / tile, 1e-5);
      EXPECT_NEAR(m.uvs[i].y, m.positions[i].y / tile, 1e-5);
    }
    // The triangles cover the outline; the only extra is each band's overlap onto the whole-tile
    // quads under it, at most one overlap strip across the outline's width.
    const double exact = std::fabs(PolygonMath::SignedArea2(*outline)) / 2;
    float minX = outline->front().x, maxX = minX;
    for (Vector2 p : *outline) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    const double overlap = outline == &road ? (maxX - minX) * SplineFill::kBandOverlap * tile : 0;
    // The lower bound catches gaps and the upper one doubled triangles; 0.1 % is left for
    // rounding.
    EXPECT_GE(area, exact - 1e-3 * exact);
    EXPECT_LE(area, exact + overlap + 1e-3 * exact);
  }
}

}  // namespace
}  // namespace hr
