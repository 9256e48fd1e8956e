// Main camera choice, camera mapping, drawing order and its cache, batching by texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldPass.h"
#include "platform/scene/Resources.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

class WorldPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    auto* cam = GameObject::Create("Main")->AddComponent<Camera>();
    cam->priority = 0;
    for (const char* n : {"a", "b"}) {
      auto s = std::make_unique<Sprite>(Vector2{10, 10}, 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
      sprites.push_back(static_cast<Sprite*>(Engine::Get().resources().Add(Sprite::kAssetKind, n, std::move(s))));
    }
  }
  SpriteRenderer* Make(const std::string& name, Sprite* s, int order, Vector3 at = {}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = s;
    r->sortingOrder = order;
    return r;
  }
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
  auto* tie = GameObject::Create("Tie")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), first);  // same priority: the earlier one stays
  auto* high = GameObject::Create("High")->AddComponent<Camera>();
  high->priority = 5;
  // Priority is read when asked, so a change made after enabling counts.
  EXPECT_EQ(Camera::Main(), high);
  high->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), tie);
  first->gameObject().SetActive(true);  // enabled again: now later than Tie
  EXPECT_EQ(Camera::Main(), tie);
}

TEST_F(WorldPassTest, WorldToScreenAndBackRoundTripWithMovedRotatedCamera) {
  Camera* cam = Camera::Main();
  cam->orthographicSize = 4;
  cam->transform().SetPositionAndRotation({3, -2, -10}, 30);
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5);
  Vector2 centre = cam->WorldToScreenPoint({3, -2, 0});
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  // One unit straight up the camera's own axis is 90 pixels up the screen.
  Vector2 up = cam->WorldToScreenPoint(Vector3(Vector2(0, 1).Rotated(30)) + Vector3(3, -2, 0));
  EXPECT_NEAR(up.x, 640, 1e-3);
  EXPECT_NEAR(up.y, 450, 1e-3);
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
  int sorts = w.sortCount();
  test::RunFrames(3);
  EXPECT_EQ(w.sortCount(), sorts);  // nothing changed: the cached order is used
  r1->sortingOrder = 1;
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
  mesh->SetMesh({{0, 0}, {1, 0}, {0, 1}}, {}, {0, 1, 2});
  mesh->sortingOrder = 3;
  Make("a_last", sprites[0], 4);
  test::RunFrames(1);
  EXPECT_EQ(Graphics::Get()->drawCallCount(), 5);
  // Off-screen pieces are dropped before drawing.
  for (auto* o : {"a_late", "a_last", "mesh", "b"}) GameObject::FindPath(std::string("/") + o)->transform().SetPosition({500, 0, 0});
  test::RunFrames(1);
  EXPECT_EQ(Graphics::Get()->drawCallCount(), 1);
}

TEST_F(WorldPassTest, BoundsFollowPivotScaleAndDrawnSize) {
  auto* r = Make("r", sprites[0], 0, {2, 3, 0});
  sprites[0]->pivot = {0, 0};
  r->transform().SetLocalScale({2, 1, 1});
  Bounds b = r->bounds();  // 10 picture units at 100 per unit = 0.1 world units
  EXPECT_NEAR(b.min().x, 2, 1e-5);
  EXPECT_NEAR(b.max().x, 2.2f, 1e-5);
  EXPECT_NEAR(b.extents.y, 0.05f, 1e-5);
  r->drawMode = SpriteDrawMode::Sliced;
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
    for (int k = 0; k < 3; ++k) {
      Vector2 p = m.positions[m.indices[t + k]], uv = m.uvs[m.indices[t + k]];
      EXPECT_NEAR(uv.x, p.x - lo.x, 1e-4);
      EXPECT_NEAR(uv.y, 1 - (p.y - lo.y), 1e-4);
    }
  }
  EXPECT_NEAR(area, 6, 1e-4);
  EXPECT_GE(m.indices.size() / 3, 12u);
  mesh->texture = nullptr;  // no texture: drawn as given
  EXPECT_EQ(mesh->drawnMesh().indices.size(), 6u);
  mesh->SetMesh({{0, 0}, {1, 0}, {1, 1}}, {}, {0, 1, 7});  // a bad index drops its triangle
  EXPECT_TRUE(mesh->drawnMesh().indices.empty());
}

}  // namespace
}  // namespace hr
