// The garage's loan panel is modal: while it is open no control of the showroom behind it can be
// touched, and its own close control shuts it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

TEST(LoanPanel, CoversEveryControlOfTheGarageBehindIt) {
  test::TempDir data;
  test::FreshEngine(data.path());
  ASSERT_TRUE(Engine::Get().scenes().LoadNow("Garage"));
  test::RunFrames(2);
  GameObject* panel = GameObject::FindPath("/Canvas/LoanPanel");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  test::RunFrames(1);

  std::vector<Graphic*> graphics;
  GameObject::FindPath("/Canvas")->GetComponentsInChildren(graphics);
  size_t behind = 0;
  for (Graphic* g : graphics) {
    GameObject& o = g->gameObject();
    if (!g->raycastTarget || &o == panel || o.IsDescendantOf(panel)) continue;
    ++behind;
    const PointerRouter::Hit hit = PointerRouter::Raycast(o.GetComponent<RectTransform>()->ScreenCenter());
    ASSERT_NE(hit.blocker, nullptr) << o.Path();
    EXPECT_TRUE(hit.blocker == panel || hit.blocker->IsDescendantOf(panel)) << o.Path() << " reached";
  }
  EXPECT_GE(behind, 3u);  // at least the three tool buttons
}

}  // namespace
}  // namespace hr
