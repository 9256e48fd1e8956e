// Main camera choice, camera mapping, drawing order and its cache, batching by texture, culling
// of meshes by their chunks' bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldPass.h"
#include "platform/scene/Resources.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Each test starts on a fresh engine holding one camera of priority 0 and two white sprites. The
// sprites look alike but are separate assets, so a change between sprites[0] and sprites[1] in the
// drawing order splits a batch even though nothing differs on screen.
class WorldPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    auto* cam = GameObject::Create("Main")->AddComponent<Camera>();
    cam->priority = 0;
    for (const char* n : {"a", "b"}) {
      // The picture measures 10 x 10 units but its raster is a single opaque texel, so bounds must
      // come from the picture's size and not from its pixel count. The unique_ptr is moved into
      // the resources, leaving only raw pointers in sprites.
      auto s = std::make_unique<Sprite>(Vector2{10, 10}, 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
      sprites.push_back(static_cast<Sprite*>(Engine::Get().resources().Add(Sprite::kAssetKind, n, std::move(s))));
    }
  }
  // Drawables with equal sorting orders are ordered by creation, so the sequence of Make calls in
  // a test is part of its input.
  SpriteRenderer* Make(const std::string& name, Sprite* s, int order, Vector3 at = {}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = s;
    r->sortingOrder = order;
    return r;
  }
  // Reads the order through the pass itself, so a pending sort has happened and been counted by
  // the time this returns. The cast gives null for a drawable that is not a Component, so the list
  // works only for drawables that are.
  std::vector<std::string> Names() {
    std::vector<std::string> v;
    for (WorldDrawable* d : Graphics::Get()->world().Order()) v.push_back(dynamic_cast<Component*>(d)->gameObject().name());
    return v;
  }
  test::TempDir data;
  std::vector<Sprite*> sprites;
};

TEST_F(WorldPassTest, MainCameraIsHighestPriorityThenEarliestEnabled) {
  Camera* first = Camera::Main();
  ASSERT_NE(first, nullptr);
  // Relies on a new camera's default priority equalling the 0 given to Main.
  auto* tie = GameObject::Create("Tie")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), first);  // same priority: the earlier one stays
  auto* high = GameObject::Create("High")->AddComponent<Camera>();
  high->priority = 5;
  // Priority is read when asked, so a change made after enabling counts.
  EXPECT_EQ(Camera::Main(), high);
  // With the highest camera out of the running, the tie at priority 0 is again settled by which
  // was enabled first. Deactivating the whole object below must count the same as disabling the
  // component.
  high->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), tie);
  first->gameObject().SetActive(true);  // enabled again: now later than Tie
  EXPECT_EQ(Camera::Main(), tie);
}

TEST_F(WorldPassTest, WorldToScreenAndBackRoundTripWithMovedRotatedCamera) {
  Camera* cam = Camera::Main();
  // orthographicSize is half the view's height, so 8 units fill 720 pixels, or 90 pixels a unit.
  cam->orthographicSize = 4;
  cam->transform().SetPositionAndRotation({3, -2, -10}, 30);
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5);
  // The camera's own position lands in the middle of the 1280 x 720 screen whatever its turn. The
  // z passed here differs from the camera's, which an orthographic mapping ignores.
  Vector2 centre = cam->WorldToScreenPoint({3, -2, 0});
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  // One unit straight up the camera's own axis is 90 pixels up the screen.
  Vector2 up = cam->WorldToScreenPoint(Vector3(Vector2(0, 1).Rotated(30)) + Vector3(3, -2, 0));
  EXPECT_NEAR(up.x, 640, 1e-3);
  EXPECT_NEAR(up.y, 450, 1e-3);
  // Both extreme corners and a fractional point go through the inverse, so an error in scale, turn
  // or offset shows up as a shift after the round trip.
  for (Vector2 p : {Vector2(0, 0), Vector2(1279, 719), Vector2(100.5f, 600.25f)}) {
    Vector3 w = cam->ScreenToWorldPoint(p);
    EXPECT_FLOAT_EQ(w.z, -10);
    Vector2 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
  }
}

TEST_F(WorldPassTest, OrderIsBySortingOrderThenCreationAndSortsOnlyOnChange) {
  auto* r1 = Make("r1", sprites[0], 2);
  Make("r2", sprites[0], 1);
  Make("r3", sprites[0], 2);
  Make("r4", sprites[0], 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"r2", "r4", "r1", "r3"}));
  WorldPass& w = Graphics::Get()->world();
  // Taken after the first Names call, so the sort caused by creating the four renderers is already
  // in the count.
  int sorts = w.sortCount();
  test::RunFrames(3);
  EXPECT_EQ(w.sortCount(), sorts);  // nothing changed: the cached order is used
  r1->sortingOrder = 1;
  // Lowering r1 to 1 puts it level with r2 and r4, ahead of both, while r3 stays alone at 2. The
  // changed field has to be noticed without any call that reports it.
  EXPECT_EQ(Names(), (std::vector<std::string>{"r1", "r2", "r4", "r3"}));  // r1 was created first
  EXPECT_EQ(w.sortCount(), sorts + 1);
  // Leaving keeps the others in order without a sort; disabled renderers are not drawn.
  GameObject::FindPath("/r2")->SetActive(false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"r1", "r4", "r3"}));
  EXPECT_EQ(w.sortCount(), sorts + 1);
  GameObject::Destroy(GameObject::FindPath("/r4"));
  test::RunFrames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"r1", "r3"}));
}

TEST_F(WorldPassTest, ConsecutivePiecesWithOneTextureShareADrawCall) {
  // Order: a a | b | a, plus a mesh without texture between: 4 calls, whatever the count of quads.
  for (int i = 0; i < 50; ++i) Make("a" + std::to_string(i), sprites[0], 0, {0.1f * i, 0, 0});
  Make("b", sprites[1], 1);
  Make("a_late", sprites[0], 2);
  auto* mesh = GameObject::Create("mesh")->AddComponent<MeshRenderer>();
  // With neither uvs nor texture, this piece cannot join the textured quads on either side of it.
  mesh->SetMesh({{0, 0}, {1, 0}, {0, 1}}, {}, {0, 1, 2});
  mesh->sortingOrder = 3;
  Make("a_last", sprites[0], 4);
  test::RunFrames(1);
  // The fifty "a" quads make one call, then b, a_late, the mesh and a_last make one each. The
  // later "a" sprites cannot join the first run, because drawing them early would break the
  // sorting order.
  EXPECT_EQ(Graphics::Get()->drawCallCount(), 5);
  // Off-screen pieces are dropped before drawing.
  for (auto* o : {"a_late", "a_last", "mesh", "b"}) GameObject::FindPath(std::string("/") + o)->transform().SetPosition({500, 0, 0});
  test::RunFrames(1);
  EXPECT_EQ(Graphics::Get()->drawCallCount(), 1);
}

TEST_F(WorldPassTest, BoundsFollowPivotScaleAndDrawnSize) {
  auto* r = Make("r", sprites[0], 0, {2, 3, 0});
  // The pivot belongs to the shared sprite, not to the renderer. SetUp builds new sprites, so the
  // change does not carry into other tests.
  sprites[0]->pivot = {0, 0};
  r->transform().SetLocalScale({2, 1, 1});
  Bounds b = r->bounds();  // 10 picture units at 100 per unit = 0.1 world units
  EXPECT_NEAR(b.min().x, 2, 1e-5);
  EXPECT_NEAR(b.max().x, 2.2f, 1e-5);
  EXPECT_NEAR(b.extents.y, 0.05f, 1e-5);
  r->drawMode = SpriteDrawMode::Sliced;
  // Sliced drawing takes its extent from this field instead of the sprite's size, and the scale
  // still applies: 3 * 2 = 6 wide and 4 * 1 = 4 high.
  r->size = {3, 4};
  b = r->bounds();
  EXPECT_NEAR(b.size().x, 6, 1e-5);
  EXPECT_NEAR(b.size().y, 4, 1e-5);
  r->sprite = nullptr;
  EXPECT_EQ(r->bounds().size(), Vector2());
}

TEST_F(WorldPassTest, MeshUvsBeyondOneAreSplitIntoWholeTiles) {
  auto* mesh = GameObject::Create("ground")->AddComponent<MeshRenderer>();
  mesh->texture = sprites[0];
  // A quad whose uvs span 3 x 2 tiles, one tile per local unit.
  mesh->SetMesh({{0, 0}, {3, 0}, {3, 2}, {0, 2}}, {{0, 0}, {3, 0}, {3, 2}, {0, 2}}, {0, 1, 2, 0, 2, 3});
  const auto& m = mesh->drawnMesh();
  double area = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vector2 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    // Every piece lies inside one tile: its uvs stay in 0..1 and map back to its position.
    Vector2 lo{std::floor(std::min({a.x, b.x, c.x}) + 1e-4f), std::floor(std::min({a.y, b.y, c.y}) + 1e-4f)};
    // v runs downwards while y runs up, hence the 1 - y form: the corner (3, 2) of tile (2, 1) has
    // uv (1, 0). The small amount added before the floor keeps a corner rounded to just under a
    // tile line from picking the tile before it.
    for (int k = 0; k < 3; ++k) {
      Vector2 p = m.positions[m.indices[t + k]], uv = m.uvs[m.indices[t + k]];
      EXPECT_NEAR(uv.x, p.x - lo.x, 1e-4);
      EXPECT_NEAR(uv.y, 1 - (p.y - lo.y), 1e-4);
    }
  }
  EXPECT_NEAR(area, 6, 1e-4);
  // The quad fills 3 * 2 = 6 tiles completely, and a filled square needs at least two triangles,
  // so 12 is the least possible.
  EXPECT_GE(m.indices.size() / 3, 12u);
  mesh->texture = nullptr;  // no texture: drawn as given
  // Changing the texture alone must refresh the drawn form; SetMesh is not called again.
  EXPECT_EQ(mesh->drawnMesh().indices.size(), 6u);
  mesh->SetMesh({{0, 0}, {1, 0}, {1, 1}}, {}, {0, 1, 7});  // a bad index drops its triangle
  EXPECT_TRUE(mesh->drawnMesh().indices.empty());
}

struct PoseCase {
  const char* name;
  Vector3 parentAt;
  float parentTurn;
  Vector3 parentScale;
  Vector3 childAt;
  float childTurn;
  float cameraTurn;
  // Whether some triangle of the strip is expected to reach the screen in this pose.
  bool crossesView;
};

TEST_F(WorldPassTest, MeshesDrawTheChunksInViewWhateverThePoseAndNothingElse) {
  // A textured strip 200 units long in 1-unit quads under a parent, far longer than the view
  // (about 17.8 x 10 units).
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("strip");
  child->SetParent(parent);
  auto* mesh = child->AddComponent<MeshRenderer>();
  mesh->texture = sprites[0];
  std::vector<Vector2> pos, uvs;
  std::vector<int> idx;
  for (int i = -100; i < 100; ++i) {
    const int b = static_cast<int>(pos.size());
    for (Vector2 p : {Vector2(i, 0), Vector2(i + 1, 0), Vector2(i + 1, 3), Vector2(i, 3)}) {
      pos.push_back(p);
      // One texture tile covers 2 units, so neighbouring quads share tiles along x and the height
      // of 3 is cut at y = 2.
      uvs.push_back(p / 2);
    }
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  mesh->SetMesh(pos, uvs, idx);
  Camera* cam = Camera::Main();
  const float w = static_cast<float>(Graphics::Get()->width()), h = static_cast<float>(Graphics::Get()->height());
  const std::vector<PoseCase> cases = {
      {"as built", {}, 0, {1, 1, 1}, {}, 0, 0, true},
      {"moved and scaled", {30, -1, 0}, 0, {0.5f, 2, 1}, {-40, 0, 0}, 0, 0, true},
      {"mirrored", {5, 0, 0}, 0, {-1, 1, 1}, {}, 0, 0, true},
      {"parent turned upright", {2, 0, 0}, 90, {1, 1, 1}, {0, 1, 0}, 0, 0, true},
      {"child turned, camera turned", {}, 0, {1, 1, 1}, {3, 0, 0}, 20, -35, true},
      {"above the view", {0, 500, 0}, 0, {1, 1, 1}, {}, 0, 0, false},
      {"turned, beside the view", {300, 0, 0}, 45, {1, 1, 1}, {}, 0, 0, false},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The objects and the camera are shared by the cases, so each pose value is set again here and
    // none is left over from the case before.
    parent->transform().SetPosition(c.parentAt);
    parent->transform().SetRotation(c.parentTurn);
    parent->transform().SetLocalScale(c.parentScale);
    child->transform().SetLocalPosition(c.childAt);
    child->transform().SetLocalRotation(c.childTurn);
    cam->transform().SetRotation(c.cameraTurn);
    DrawBatcher batch;
    batch.Begin(w, h);
    const Affine2 view = cam->WorldToScreenMatrix();
    batch.SetView(view);
    mesh->Draw(batch);
    size_t drawn = 0;
    for (const DrawBatcher::Run& r : batch.runs()) drawn += static_cast<size_t>(r.indexCount) / 3;
    // Triangles that reach the screen, mapped through the transform chain itself.
    const TiledMesh& m = mesh->drawnMesh();
    size_t total = 0, showing = 0;
    for (const TiledMesh::Chunk& k : m.chunks) {
      for (int t = 0; t < k.indexCount; t += 3, ++total) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int j = 0; j < 3; ++j) {
          // Indices count from the chunk's first vertex, so firstVertex must be added to reach the
          // shared position array.
          const Vector2 local = m.positions[k.firstVertex + m.indices[k.firstIndex + t + j]];
          // Goes through TransformPoint rather than the batcher's results, so a mistake in the
          // mapping used for culling cannot hide itself by appearing on both sides of the
          // comparison.
          const Vector2 s = view.Apply(child->transform().TransformPoint(local).xy());
          x0 = std::min(x0, s.x);
          x1 = std::max(x1, s.x);
          y0 = std::min(y0, s.y);
          y1 = std::max(y1, s.y);
        }
        if (x1 >= 0 && y1 >= 0 && x0 <= w && y0 <= h) ++showing;
      }
    }
    EXPECT_EQ(showing > 0, c.crossesView);
    EXPECT_GE(drawn, showing);       // nothing on screen is lost
    // Even at half scale the strip is 100 units long, of which about 17.8 fit across the view. A
    // quarter leaves room for whole chunks that straddle the edges.
    EXPECT_LE(drawn, total / 4);     // most of the strip is never mapped
  }
}

struct BoxCase {
  const char* name;
  Affine2 model;
  Vector2 lo, hi;
  bool inView;
};

// Turning by 90 degrees about (110, 50) makes the upright box span x 90 to 130, which reaches in,
// and the flat one 109 to 111, which does not. A square of half side 4 turned by 45 degrees
// reaches 5.66 sideways: from 105 it gets to 99.34, inside the edge at 100, but from 110 only to
// 104.34.
TEST_F(WorldPassTest, BoxTestsKeepEveryBoxThatReachesTheView) {
  // A 100 x 100 pixel viewport, view = identity.
  const std::vector<BoxCase> cases = {
      {"upright box turned flat reaches in", Affine2::Translate({110, 50}) * Affine2::Rotate(90), {-1, -20}, {1, 20}, true},
      {"flat box turned upright stays out", Affine2::Translate({110, 50}) * Affine2::Rotate(90), {-20, -1}, {20, 1}, false},
      {"corner of a turned square pokes in", Affine2::Translate({105, 50}) * Affine2::Rotate(45), {-4, -4}, {4, 4}, true},
      {"turned square beside", Affine2::Translate({110, 50}) * Affine2::Rotate(45), {-4, -4}, {4, 4}, false},
      {"mirrored into view", Affine2::Scale({-1, 1}), {-20, 10}, {-10, 20}, true},
      {"mirrored out of view", Affine2::Scale({-1, 1}), {10, 10}, {20, 20}, false},
      {"flipped upside down into view", Affine2::Scale({1, -1}), {10, -20}, {20, -10}, true},
  };
  DrawBatcher batch;
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    batch.Begin(100, 100);
    // This form takes the model as an argument and the other uses the one set on the batch. Under
    // an identity view, world units and pixels coincide, so both must give the same answer.
    EXPECT_EQ(batch.InView(c.model, c.lo, c.hi), c.inView) << "against the view in world units";
    batch.SetModel(c.model);
    EXPECT_EQ(batch.InView(c.lo, c.hi), c.inView) << "in pixels";
  }
  // Under a turned, scaled view the world-unit test may keep more, never less.
  const Affine2 view = Affine2::Translate({50, 50}) * Affine2::Scale({8, 8}) * Affine2::Rotate(30);
  // At 8 pixels a unit the viewport is 12.5 units square, about 8.8 from centre to corner, so a
  // grid out to 20 holds boxes inside, across and well outside the view at any turn.
  for (float x = -20; x <= 20; x += 1.5f) {
    for (float y = -20; y <= 20; y += 1.5f) {
      batch.Begin(100, 100);
      batch.SetView(view);
      const bool world = batch.InView(Affine2(), {x, y}, {x + 1, y + 0.5f});
      batch.SetModel(Affine2());
      // Checked in one direction only: a box the pixel test keeps must also pass the world test,
      // while extra boxes kept by the world test are allowed.
      if (batch.InView({x, y}, {x + 1, y + 0.5f})) {
        EXPECT_TRUE(world) << x << "," << y;
      }
    }
  }
}

struct ChainCase {
  const char* name;
  std::vector<std::pair<Vector3, float>> levels;  // local position and turn, root first
  // Runs parallel to levels: scales[i] belongs to levels[i], so both lists need the same length.
  std::vector<Vector3> scales;
};

TEST_F(WorldPassTest, LocalToWorldFollowsTheTransformChain) {
  const std::vector<ChainCase> cases = {
      {"root", {{{3, -2, 0}, 0}}, {{2, 0.5f, 1}}},
      {"three levels unturned, one mirrored", {{{1, 2, 0}, 0}, {{-4, 0.5f, 0}, 0}, {{0.25f, 3, 0}, 0}},
       {{2, 2, 1}, {-1, 0.5f, 1}, {3, 1, 1}}},
      {"turned root", {{{1, 1, 0}, 30}, {{2, 0, 0}, 0}}, {{1, 2, 1}, {0.5f, 1, 1}}},
      {"turned leaf", {{{1, 1, 0}, 0}, {{2, 0, 0}, -75}}, {{3, 3, 1}, {1, 2, 1}}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* up = nullptr;
    GameObject* leaf = nullptr;
    for (size_t i = 0; i < c.levels.size(); ++i) {
      leaf = GameObject::Create(std::string("level") + std::to_string(i));
      // Parenting comes before the local values are set, so they hold as given whatever
      // reparenting does to them.
      if (up) leaf->SetParent(up);
      leaf->transform().SetLocalPosition(c.levels[i].first);
      leaf->transform().SetLocalRotation(c.levels[i].second);
      leaf->transform().SetLocalScale(c.scales[i]);
      up = leaf;
    }
    const Affine2 m = LocalToWorld(leaf->transform());
    // Three points not on one line fix an affine map, so agreement here means agreement
    // everywhere. In the mirrored chain (1, 0) becomes (3.25, 3) after the leaf, (-7.25, 2) after
    // the middle level and (-13.5, 6) after the root.
    for (Vector2 p : {Vector2(0, 0), Vector2(1, 0), Vector2(-2.5f, 4)}) {
      const Vector2 expected = leaf->transform().TransformPoint(p).xy(), got = m.Apply(p);
      EXPECT_NEAR(got.x, expected.x, 1e-4) << p.x << "," << p.y;
      EXPECT_NEAR(got.y, expected.y, 1e-4) << p.x << "," << p.y;
    }
  }
}

}  // namespace
}  // namespace hr
