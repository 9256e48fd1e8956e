// The ambient animations, stepped: the endless background's leapfrogging tiles (one jump a check,
// also after a camera jump), a passing event crossing the view and removing itself, the beacon's
// flash, the attention pulse, and the pose keeper that records only on the road or in a yard.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "scenery/Attention.h"
#include "scenery/Beacon.h"
#include "scenery/CameraCover.h"
#include "scenery/EventMotion.h"
#include "scenery/Loop.h"
#include "scenery/Parallax.h"
#include "scenery/Reposition.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

class AmbientAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    camera = GameObject::Create("Camera");
    camera->AddComponent<Camera>();
  }
  void CameraAt(float x) { camera->transform().SetPosition({x, 0, -10}); }
  test::TempDir data;
  GameObject* camera = nullptr;
};

TEST(LoopRules, TheTileTheCameraLeftBehindJumpsPastTheOther) {
  const float j = Loop::kJump;
  struct Row {
    float cx;
    bool reverse;
    float a, b;
    bool reverseAfter;
  };
  // Tiles at 0 and 20.47: A left of B while not reversed, and the same places with B left.
  const Row rows[] = {
      {10, false, 0, 0, false}, {21, false, j, 0, true}, {-1, false, 0, -j, true},
      {10, true, 0, 0, true},   {21, true, 0, j, false}, {-1, true, -j, 0, false},
  };
  for (const Row& r : rows) {
    const Loop::Jump got = r.reverse ? Loop::Check(r.cx, 20.47f, 0, true) : Loop::Check(r.cx, 0, 20.47f, false);
    EXPECT_EQ(got.a, r.a) << "camera " << r.cx << (r.reverse ? " reversed" : "");
    EXPECT_EQ(got.b, r.b) << "camera " << r.cx << (r.reverse ? " reversed" : "");
    EXPECT_EQ(got.reverse, r.reverseAfter) << "camera " << r.cx;
  }
}

TEST_F(AmbientAnimationTest, LoopTilesStartAroundTheCameraAndCatchUpAJumpACheck) {
  CameraAt(30);
  GameObject* layer = GameObject::Create("Layer");
  GameObject* a = GameObject::Create("A", layer);
  GameObject* b = GameObject::Create("B", layer);
  b->transform().SetLocalPosition({20.47f, 0, 0});
  Loop* loop = layer->AddComponent<Loop>();  // no parallax layer: a background that stands still
  loop->TransformA = a;
  loop->TransformB = b;
  test::RunFrames(1);
  // Moved right by the camera's x: 30 and 50.47; the first check finds the camera between them.
  EXPECT_FLOAT_EQ(a->transform().position().x, 30);
  EXPECT_FLOAT_EQ(b->transform().position().x, 50.47f);

  CameraAt(200);  // far past both: one jump per 0.4 s check until the pair surrounds it
  int checks = 0;
  auto around = [&] {
    const float l = std::min(a->transform().position().x, b->transform().position().x);
    const float r = std::max(a->transform().position().x, b->transform().position().x);
    return l <= 200 && 200 <= r;
  };
  float lastA = a->transform().position().x, lastB = b->transform().position().x;
  while (!around() && checks < 20) {
    test::RunSeconds(0.4);
    ++checks;
    const float movedA = a->transform().position().x - lastA, movedB = b->transform().position().x - lastB;
    EXPECT_TRUE((movedA == 0) != (movedB == 0)) << "check " << checks;
    EXPECT_NEAR(movedA + movedB, Loop::kJump, 1e-3) << "check " << checks;
    lastA = a->transform().position().x;
    lastB = b->transform().position().x;
  }
  EXPECT_TRUE(around());
  EXPECT_EQ(checks, 8);  // each jump moves the right edge 20.47 on: (200 − 50.47) / 20.47 = 7.3
  EXPECT_NEAR(std::fabs(a->transform().position().x - b->transform().position().x), 20.47f, 1e-3);
}

TEST_F(AmbientAnimationTest, OnAParallaxLayerTheTilesStartAroundTheCameraAsWell) {
  CameraAt(40);
  GameObject* layer = GameObject::Create("Layer");
  auto* parallax = layer->AddComponent<Parallax>();
  parallax->ParallaxValue = 0.5f;
  GameObject* a = GameObject::Create("A", layer);
  GameObject* b = GameObject::Create("B", layer);
  b->transform().SetLocalPosition({20.47f, 0, 0});
  Loop* loop = layer->AddComponent<Loop>();
  loop->TransformA = a;
  loop->TransformB = b;
  test::RunFrames(2);
  // The layer follows half the camera (x 20); the tiles moved by the other half.
  EXPECT_FLOAT_EQ(layer->transform().position().x, 20);
  EXPECT_FLOAT_EQ(a->transform().position().x, 40);
  EXPECT_FLOAT_EQ(b->transform().position().x, 60.47f);
  EXPECT_FALSE(loop->IsReverse);
}

TEST_F(AmbientAnimationTest, APassingEventCrossesTheViewAlongItsOwnAxesAndRemovesItself) {
  CameraAt(10);
  struct Row {
    float rotation;
    bool removed;
  };
  const Row rows[] = {{0, true}, {90, false}};  // turned a quarter it climbs and never passes
  for (const Row& r : rows) {
    GameObject* bird = GameObject::Create("Birds");
    bird->transform().SetRotation(r.rotation);
    auto* motion = bird->AddComponent<EventMotion>();
    motion->Speed = {6, 0, 0};
    motion->SpawnPosition = {-15, 3, 2};
    Ref<GameObject> alive = bird;
    test::RunFrames(1);
    EXPECT_NEAR(bird->transform().position().x, -5, 0.2) << r.rotation;
    test::RunSeconds(4.8);  // 6 units/s from 15 left of the camera: gone at 15 right, after 5 s
    ASSERT_TRUE(alive);
    const Vector3 p = bird->transform().position();
    if (r.rotation == 0) {
      EXPECT_NEAR(p.x, 24, 0.3);
      EXPECT_FLOAT_EQ(p.y, 3);
    } else {
      EXPECT_NEAR(p.x, -5, 1e-3);
      EXPECT_NEAR(p.y, 32, 0.3);
    }
    EXPECT_FLOAT_EQ(p.z, 2);
    test::RunSeconds(0.3);
    EXPECT_EQ(!alive, r.removed) << r.rotation;
    if (alive) GameObject::Destroy(alive.get());
  }
}

TEST_F(AmbientAnimationTest, ABeaconFlashesOnceASecondGrowingAndSliding) {
  GameObject* light = GameObject::Create("Light");
  light->transform().SetLocalPosition({5, 1.5f, 0.5f});
  light->transform().SetLocalScale({2, 2, 3});
  auto* beacon = light->AddComponent<Beacon>();
  test::RunFrames(1, 0.05f);  // started: phase -1 + 0.1
  for (int i = 0; i < 40; ++i) {
    test::RunFrames(1, 0.05f);
    const float p = beacon->TimeCount;
    ASSERT_GE(p, -1);
    ASSERT_LE(p, 1);
    const Transform& t = light->transform();
    EXPECT_NEAR(t.localScale().x, 1 - p * p, 1e-5);
    EXPECT_NEAR(t.localScale().y, 1 - p * p, 1e-5);
    EXPECT_FLOAT_EQ(t.localScale().z, 3);
    EXPECT_NEAR(t.localPosition().x, 0.04f * p, 1e-6);  // the laid-out x is not used
    EXPECT_FLOAT_EQ(t.localPosition().y, 1.5f);
    EXPECT_FLOAT_EQ(t.localPosition().z, 0.5f);
  }
  // Past 1 the phase starts again at -1; a frame longer than a flash wraps every time.
  EXPECT_EQ(Beacon::Advance(0.95f, 0.05f), -1);
  EXPECT_EQ(Beacon::Advance(-1, 1.5f), -1);
  EXPECT_FLOAT_EQ(Beacon::Advance(-1, 0.25f), -0.5f);
}

TEST(AttentionRules, TheMarkerPulsesBetween0_8AtWholeSecondsAnd1_2AtHalfSeconds) {
  const struct {
    double t;
    float s;
  } rows[] = {{0, 0.8f}, {0.25, 1.0f}, {0.5, 1.2f}, {0.75, 1.0f}, {1.0, 0.8f}, {7.5, 1.2f}, {100.1, 0.88f}};
  for (const auto& r : rows) EXPECT_NEAR(Attention::ScaleAt(r.t), r.s, 1e-4) << "t " << r.t;
}

TEST_F(AmbientAnimationTest, TheAttentionMarkerScalesWithTheEngineClock) {
  GameObject* marker = GameObject::Create("Marker");
  marker->transform().SetLocalScale({3, 3, 1});
  auto* pulse = marker->AddComponent<Attention>();
  test::RunSeconds(0.3);
  const float s = Attention::ScaleAt(Engine::Get().clock());
  EXPECT_NEAR(marker->transform().localScale().x, s, 1e-4);
  EXPECT_NEAR(marker->transform().localScale().y, s, 1e-4);
  EXPECT_NEAR(pulse->GoSize.x, s, 1e-4);
}

TEST_F(AmbientAnimationTest, ThePoseKeeperRecordsOnTheRoadOrInAYardOnlyAndRestoresLater) {
  for (int32_t firstScene : {0, 1, 2, 4}) {
    GamePlay::SceneID = firstScene;
    GameObject* truck = GameObject::Create("Truck");
    truck->SetActive(false);
    GameObject* arm = GameObject::Create("Arm", truck);
    arm->transform().SetLocalPosition({1, 2, 0});
    arm->transform().SetLocalRotation(15);
    auto* keeper = truck->AddComponent<Reposition>();
    keeper->RepositionList = {arm};
    keeper->RerotationList = {arm};
    truck->SetActive(true);
    EXPECT_EQ(keeper->IsStart, firstScene >= 2) << "scene " << firstScene;

    arm->transform().SetLocalPosition({4, 0, 0});
    arm->transform().SetLocalRotation(80);
    GamePlay::SceneID = 2;
    truck->SetActive(false);
    truck->SetActive(true);  // records now if it had not, else puts the arm back
    const bool restored = firstScene >= 2;
    EXPECT_EQ(arm->transform().localPosition(), restored ? Vector3(1, 2, 0) : Vector3(4, 0, 0)) << firstScene;
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), restored ? 15 : 80) << firstScene;
    arm->transform().SetLocalPosition({9, 9, 0});
    truck->SetActive(false);
    truck->SetActive(true);
    EXPECT_EQ(arm->transform().localPosition(), restored ? Vector3(1, 2, 0) : Vector3(4, 0, 0)) << firstScene;
    GameObject::Destroy(truck);
    test::RunFrames(1);
  }
}

TEST_F(AmbientAnimationTest, TheCoverFollowsTheCameraAndCoversItsView) {
  CameraAt(123);
  camera->transform().SetPosition({123, -4, -10});
  GameObject* shade = GameObject::Create("Shade");
  shade->transform().SetPosition({0, 0, 3});
  shade->AddComponent<CameraCover>();
  test::RunFrames(1);
  const Vector2 half = camera->GetComponent<Camera>()->HalfExtents();
  EXPECT_EQ(shade->transform().position(), Vector3(123, -4, 3));
  EXPECT_GT(shade->transform().localScale().x, 2 * half.x);
  EXPECT_GT(shade->transform().localScale().y, 2 * half.y);
}

}  // namespace
}  // namespace hr
