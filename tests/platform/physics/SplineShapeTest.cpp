// Spline ground: tessellation, the filled mesh and edge strip, and the loop collider under bodies.
#include <cmath>

#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PolygonMath.h"
#include "platform/physics/SplineShape.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

namespace hr::test {
namespace {

using SplineShapeTest = PhysicsFixture;

GameObject* Ground(const std::vector<Vector3>& points) {
  GameObject* g = GameObject::Create("Ground");
  auto* s = g->AddComponent<SplineShape>();
  g->AddComponent<ChainCollider2D>();
  for (Vector3 p : points) s->spline.InsertPointAt(s->spline.GetPointCount(), p);
  return g;
}

TEST_F(SplineShapeTest, TessellatesCurvesAtTheFixedResolutionAndDropsPointsTooClose) {
  Spline s;
  for (Vector3 p : {Vector3(0, 0), Vector3(4, 0), Vector3(4, 0.004f), Vector3(4, 2), Vector3(0, 2)})
    s.InsertPointAt(s.GetPointCount(), p);
  std::vector<Vector2> out;
  SplineShape::Tessellate(s, out);
  EXPECT_EQ(out.size(), 4u);  // all straight; the point 0.004 from its neighbour is gone
  s.SetTangentMode(0, TangentMode::Continuous);
  s.SetRightTangent(0, {1, 1, 0});
  EXPECT_EQ(s.GetLeftTangent(0), Vector3(-1, -1, 0));  // continuous mirrors
  SplineShape::Tessellate(s, out);
  // Both curves at point 0 bend now, each cut into kSegmentsPerCurve pieces.
  ASSERT_EQ(out.size(), 4u + 2 * (SplineShape::kSegmentsPerCurve - 1));
  EXPECT_GT(out[1].y, 0.3f);  // the curve leaves along the tangent
  s.SetTangentMode(0, TangentMode::Linear);
  SplineShape::Tessellate(s, out);
  EXPECT_EQ(out.size(), 4u);
}

TEST_F(SplineShapeTest, BodiesStayOnGroundOfEitherWinding) {
  const std::vector<Vector3> ccw = {{-10, -3}, {10, -3}, {10, 0}, {-10, 0}};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
    std::vector<Vector3> pts = ccw;
    if (reversed) std::reverse(pts.begin(), pts.end());
    GameObject* g = Ground(pts);
    GameObject* ball = Body("Ball", {0, 2});
    Circle(ball, 0.5f);
    RunSeconds(2);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03);
    GameObject::Destroy(g);
    GameObject::Destroy(ball);
    RunFrames(1);
  }
}

TEST_F(SplineShapeTest, GeneratedSectionCarriesBodiesAndIsDrawnFilledWithASurfaceEdge) {
  FreshEngine(data.path());  // real templates and pictures
  auto* tpl = Engine::Get().resources().Load<Template>("Section_Plain");
  ASSERT_NE(tpl, nullptr);
  GameObject* section = tpl->Instantiate();
  section->transform().SetPosition({5, -1});
  RunFrames(2);  // starts: the profile is generated and the shape rebuilt
  auto* shape = section->GetComponent<SplineShape>();
  ASSERT_GT(shape->spline.GetPointCount(), 60);

  // Filled: the triangles cover the outline's area.
  MeshRenderer* fill = shape->FillRenderer.get();
  ASSERT_NE(fill, nullptr);
  const auto& pos = fill->positions();
  const auto& idx = fill->indices();
  double area = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vector2 t[3] = {pos[idx[i]], pos[idx[i + 1]], pos[idx[i + 2]]};
    EXPECT_GT(PolygonMath::SignedArea2(t), -1e-4f);  // counter-clockwise (slivers round to about 0)
    area += PolygonMath::SignedArea2(t) / 2;
  }
  // The triangles cover the outline, plus the strips' small overlap onto the whole-tile quads
  // (SplineFill::kBandOverlap of a tile across the width: well under 1 % of a section).
  const double exact = std::fabs(PolygonMath::SignedArea2(shape->outline())) / 2;
  EXPECT_GE(area, exact - 1e-2);
  EXPECT_LE(area, exact * 1.01);
  // The edge strip runs along the road only, never down the sides or along the bottom.
  MeshRenderer* edge = shape->EdgeRenderer.get();
  ASSERT_NE(edge, nullptr);
  ASSERT_FALSE(edge->indices().empty());
  float minX = 1e9f, maxX = -1e9f;
  for (Vector2 p : edge->positions()) {
    EXPECT_GT(p.y, -2.f);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_LT(minX, 0.5f);
  EXPECT_GT(maxX, 119.5f);

  // Bodies dropped along the section come to rest on the road.
  std::vector<GameObject*> drops;
  for (float x = 10; x < 120; x += 20) {
    GameObject* b = Body("Drop", {5 + x, 2.5f});
    Box(b, {0.8f, 0.8f});
    drops.push_back(b);
  }
  RunSeconds(3);
  // The top of the outline at a local x: the collider was rebuilt from the generated profile.
  auto surface = [&](float x) {
    float top = -1e9f;
    const auto& o = shape->outline();
    for (size_t i = 0; i < o.size(); ++i) {
      Vector2 a = o[i], b = o[(i + 1) % o.size()];
      if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
      top = std::max(top, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    return top;
  };
  for (GameObject* b : drops) {
    const Vector3 p = b->transform().position();
    EXPECT_NEAR(p.y, -1 + surface(p.x - 5) + 0.4f, 0.08f) << p.x;
    EXPECT_LT(RB(b)->velocity().Length(), 0.05f) << p.x;
  }
}

}  // namespace
}  // namespace hr::test
