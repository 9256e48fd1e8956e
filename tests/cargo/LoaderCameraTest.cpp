// The yard camera follows one object sideways and another up and down.
#include <gtest/gtest.h>

#include "cargo/LoaderCamera.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsFixture.h"

namespace hr::test {
namespace {

class LoaderCameraTest : public PhysicsFixture {};

TEST_F(LoaderCameraTest, FollowsTheTwoTargetsAtItsOffsetAndStaysPutWithoutThem) {
  GameObject* trolley = GameObject::Create("Trolley");
  GameObject* hoist = GameObject::Create("Hoist");
  // Each target carries a decoy on its other axis: swapping the two would put the camera at x 3 +
  // 1 = 4 and y 7 + 2.5 = 9.5.
  trolley->transform().SetPosition({12, 7, 0});
  hoist->transform().SetPosition({3, -2, 0});
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetPosition({5, 4, -10});
  auto* follow = cam->AddComponent<LoaderCamera>();
  follow->Difference = {1, 2.5f, -10};
  follow->TargetX = trolley;
  follow->TargetY = hoist;
  RunFrames(1);
  // x is 12 + 1 from the trolley, y is -2 + 2.5 from the hoist.
  EXPECT_EQ(cam->transform().position(), (Vector3{13, 0.5f, -10}));
  trolley->transform().SetPosition({20, 0, 0});
  RunFrames(1);
  EXPECT_FLOAT_EQ(cam->transform().position().x, 21);

  GameObject* still = GameObject::Create("Still");
  still->transform().SetPosition({5, 4, -10});
  // The offset is set although no target is, so a camera that took a missing target for the origin
  // would jump to (1, 2.5) and fail below.
  still->AddComponent<LoaderCamera>()->Difference = {1, 2.5f, -10};
  RunFrames(2);
  EXPECT_EQ(still->transform().position(), (Vector3{5, 4, -10})) << "no targets: the view stays";
}

}  // namespace
}  // namespace hr::test
