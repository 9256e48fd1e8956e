// The driving camera's lag and look-ahead drag, and a parallax layer's rate.
#include <gtest/gtest.h>

#include "driving/CameraDifference.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCamera.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvent.h"
#include "scenery/Parallax.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Each sixtieth of a second leaves 98 % of the gap, so the lag depends on elapsed time and not on
// the number of frames: from 0 towards 5, one step gives 0.1 and a frame twice as long gives
// 0.198. With no time elapsed nothing moves.
TEST(VehicleCameraRules, LagClosesTwoPercentPerSixtiethOfASecond) {
  EXPECT_NEAR(VehicleCamera::FollowY(0, 5, 1 / 60.0f), 0.1f, 1e-5f);
  EXPECT_NEAR(VehicleCamera::FollowY(0, 5, 1 / 30.0f), 5 * (1 - 0.98f * 0.98f), 1e-5f);  // two steps' worth
  EXPECT_NEAR(VehicleCamera::FollowY(2, 2, 1 / 60.0f), 2, 1e-6f);
  EXPECT_NEAR(VehicleCamera::FollowY(0, -5, 0), 0, 1e-6f);
}

// The offset is start - drag / 80, clamped to -12..8: 400 px left gives 5, 800 px left gives 10
// and is cut to 8, 1200 px right gives -15 and is cut to -12.
TEST(VehicleCameraRules, DragShiftsTheLookAheadWithinItsLimits) {
  struct Case { float start, drag, offset; };
  const Case cases[] = {
      {0, -400, 5}, {0, -800, 8}, {0, 1200, -12}, {0, 2000, -12}, {5, 80, 4}, {-12, -80, -11}, {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CameraDifference::OffsetFor(c.start, c.drag), c.offset) << c.start << " + " << c.drag;
}

TEST(VehicleCameraRules, ParallaxFollowsItsShareOfTheCamera) {
  EXPECT_FLOAT_EQ(Parallax::LayerX(0.5f, 100), 50);
  EXPECT_FLOAT_EQ(Parallax::LayerX(0, 100), 0);
  EXPECT_FLOAT_EQ(Parallax::LayerX(1, -30), -30);
}

class VehicleCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    truck = GameObject::Create("Truck");
    GamePlay::SetObject(truck->AddComponent<Vehicle>());
    cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>();
    camera = cameraObject->AddComponent<VehicleCamera>();
    camera->Difference = {3, 2, -10};
  }
  test::TempDir data;
  GameObject* truck = nullptr;
  GameObject* cameraObject = nullptr;
  VehicleCamera* camera = nullptr;
};

TEST_F(VehicleCameraTest, FollowsSidewaysAtOnceAndUpwardsWithTheLag) {
  test::RunFrames(1);  // start: the followed point is the truck
  truck->transform().SetPosition({40, 5, 0});
  // The camera stood at height 2 and now aims for 5 + 2 = 7: one frame covers 2 % of that gap,
  // while x jumps straight to 40 + 3.
  test::RunFrames(1);
  EXPECT_NEAR(cameraObject->transform().position().x, 43, 1e-4f);
  EXPECT_NEAR(cameraObject->transform().position().y, 2.1f, 1e-4f);
  EXPECT_NEAR(cameraObject->transform().position().z, -10, 1e-4f);
  test::RunSeconds(10);
  EXPECT_NEAR(cameraObject->transform().position().y, 7, 0.01f);

  // A later enabling starts from the bare offset and is pulled back onto the truck.
  cameraObject->SetActive(false);
  cameraObject->SetActive(true);
  EXPECT_EQ(cameraObject->transform().position(), camera->Difference);
  test::RunFrames(1);
  EXPECT_NEAR(cameraObject->transform().position().x, 43, 1e-4f);
  // The lag restarts from the camera's bare height 2 and goes 2 % of the way to the truck's 5,
  // giving 2.06; the offset's 2 is added on top, 4.06 in all.
  EXPECT_NEAR(cameraObject->transform().position().y, 2 + (2 + 3 * 0.02f), 1e-3f);
}

TEST_F(VehicleCameraTest, DragsMoveTheOffsetAndItStaysWhereLeft) {
  auto* area = GameObject::Create("Touch")->AddComponent<CameraDifference>();
  camera->Difference.x = 0;
  test::RunFrames(1);
  PointerEvent e;
  e.position = {900, 300};
  area->OnPointerDown(e);
  e.position = {500, 320};  // 400 px left: look ahead
  area->OnDrag(e);
  EXPECT_FLOAT_EQ(camera->Difference.x, 5);
  EXPECT_FLOAT_EQ(camera->Difference.y, 2);
  test::RunFrames(2);
  EXPECT_FLOAT_EQ(camera->Difference.x, 5);
  area->OnPointerDown(e);  // a second drag starts from where the first left it
  // The press was at x = 500, so this is 1200 px right: 5 - 15 = -10. Going on to 2500 would give
  // -20, which the limit cuts to -12.
  e.position = {1700, 320};
  area->OnDrag(e);
  EXPECT_FLOAT_EQ(camera->Difference.x, -10);
  e.position = {2500, 320};  // past the limit behind
  area->OnDrag(e);
  EXPECT_FLOAT_EQ(camera->Difference.x, -12);
}

TEST_F(VehicleCameraTest, ParallaxLayerKeepsItsHeightAndDepth) {
  GameObject* layer = GameObject::Create("Layer");
  layer->transform().SetPosition({7, 3, 2});
  layer->AddComponent<Parallax>()->ParallaxValue = 0.5f;
  camera->Difference = {0, 0, -10};
  test::RunFrames(1);
  truck->transform().SetPosition({100, 0, 0});
  // A single frame has to be enough, so the layer must read the camera after it has followed the
  // truck. The layer's own starting x of 7 plays no part.
  test::RunFrames(1);
  EXPECT_EQ(layer->transform().position(), Vector3(50, 3, 2));
}

}  // namespace
}  // namespace hr
