// The garage's loan panel is modal: while it is open no control of the garage behind it, on any
// of its canvases, can be touched.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/device/Prefs.h"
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
  Engine::Get().prefs().SetInt("Tip", 1);  // the first visit's tip seen, so nothing else covers
  ASSERT_TRUE(Engine::Get().scenes().LoadNow("Garage"));
  test::RunFrames(2);
  GameObject* panel = GameObject::FindPath("/Canvas/LoanPanel");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  test::RunFrames(1);

  std::vector<Graphic*> graphics;
  for (const auto& root : Engine::Get().roots()) root->GetComponentsInChildren(graphics);
  size_t behind = 0;
  for (Graphic* g : graphics) {
    GameObject& o = g->gameObject();
    if (!g->raycastTarget || &o == panel || o.IsDescendantOf(panel)) continue;
    ++behind;
    const PointerRouter::Hit hit = PointerRouter::Raycast(o.GetComponent<RectTransform>()->ScreenCenter());
    ASSERT_NE(hit.blocker, nullptr) << o.Path();
    EXPECT_TRUE(hit.blocker == panel || hit.blocker->IsDescendantOf(panel)) << o.Path() << " reached, " << hit.blocker->Path() << " took the touch";
  }
  EXPECT_GE(behind, 6u);  // the tool buttons and the showroom's controls at least
}

}  // namespace
}  // namespace hr
