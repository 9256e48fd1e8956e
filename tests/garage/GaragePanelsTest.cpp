// The upgrade and service panels of the real garage layout are modal: while one is open, every
// control of the garage outside it is covered by its shade, and its close control gives them back.
#include <gtest/gtest.h>

#include "frontend/ShowPanel.h"
#include "frontend/ShutPanel.h"
#include "frontend/TouchButton.h"
#include "platform/render/PointerInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// The active controls of the garage (its own screen and the showroom's) outside `panel`.
std::vector<GameObject*> ControlsOutside(const GameObject& panel) {
  std::vector<TouchButton*> buttons;
  for (const char* root : {"/Canvas", "/Showroom"}) GameObject::FindPath(root)->GetComponentsInChildren(buttons);
  std::vector<GameObject*> out;
  for (TouchButton* b : buttons)
    if (&b->gameObject() != &panel && !b->gameObject().IsDescendantOf(&panel)) out.push_back(&b->gameObject());
  return out;
}

TEST(GaragePanels, AnOpenPanelCoversEveryGarageControlUntilItIsClosed) {
  test::TempDir data;
  test::FreshEngine(data.path());
  Engine::Get().scenes().LoadScene("Garage");
  test::RunFrames(2);
  for (const char* tool : {"UpgradeButton", "ServiceButton"}) {
    SCOPED_TRACE(tool);
    GameObject* button = GameObject::FindPath(std::string("/Canvas/VehiclePanel/Tools/") + tool);
    ASSERT_NE(button, nullptr);
    GameObject* panel = button->GetComponent<ShowPanel>()->Panel.get();
    ASSERT_NE(panel, nullptr);
    const std::vector<GameObject*> before = ControlsOutside(*panel);
    ASSERT_GE(before.size(), 6u);  // the tools, the arrows, buy
    button->GetComponent<ShowPanel>()->Show();
    test::RunFrames(1);
    for (GameObject* control : ControlsOutside(*panel)) {
      const PointerRouter::Hit hit = PointerRouter::Raycast(control->GetComponent<RectTransform>()->ScreenCenter());
      ASSERT_NE(hit.blocker, nullptr) << control->Path();
      EXPECT_TRUE(hit.blocker->IsDescendantOf(panel) || hit.blocker == panel) << control->Path() << " reached";
    }
    GameObject* close = nullptr;
    for (size_t i = 0; i < panel->childCount(); ++i)
      if (panel->GetChild(i)->GetComponent<ShutPanel>()) close = panel->GetChild(i);
    ASSERT_NE(close, nullptr) << "a close control as a direct child";
    const Vector2 at = close->GetComponent<RectTransform>()->ScreenCenter();
    for (auto phase : {PointerSample::Phase::Down, PointerSample::Phase::Up}) {
      PointerInput::Get().Push({1, phase, at});
      test::RunFrames(1);
    }
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(PointerRouter::Raycast(button->GetComponent<RectTransform>()->ScreenCenter()).blocker, button);
  }
}

}  // namespace
}  // namespace hr
