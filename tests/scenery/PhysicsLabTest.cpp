// The physics lab: the test rig drives across three generated sections, headless.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SplineShape.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

TEST(PhysicsLab, RigCrossesThreeGeneratedSections) {
  test::TempDir data;
  test::FreshEngine(data.path(), "", 42);
  ASSERT_TRUE(Engine::Get().scenes().LoadNow("PhysicsLab"));
  GameObject* rig = GameObject::FindPath("/LabRig");
  ASSERT_NE(rig, nullptr);
  test::RunFrames(2);
  for (const char* s : {"/Section_0", "/Section_1", "/Section_2"})
    EXPECT_GT(GameObject::FindPath(s)->GetComponent<SplineShape>()->spline.GetPointCount(), 40) << s;

  // The lab's sections end at x = 5 + 3 × 120.
  float lowest = 1e9f, steepest = 0;
  for (int second = 0; second < 150 && rig->transform().position().x < 366; ++second) {
    test::RunSeconds(1);
    lowest = std::min(lowest, rig->transform().position().y);
    steepest = std::max(steepest, std::fabs(std::remainder(rig->transform().rotation(), 360.f)));
  }
  EXPECT_GT(rig->transform().position().x, 366);
  EXPECT_GT(lowest, -2.5f);   // on the road (sections lie at −1, hills within ±1.3)
  EXPECT_LT(steepest, 45.f);  // never rolled over
}

}  // namespace
}  // namespace hr
