// The upgrade and service panels of the real garage layout: they are modal (while one is open,
// every control of the garage outside it is covered by its shade, and its close control gives
// them back), and every figure the catalogue gives them fits its label.
#include <gtest/gtest.h>

#include "frontend/ShowPanel.h"
#include "garage/GarageManager.h"
#include "garage/GarageVehicle.h"
#include "garage/UpgradeManager.h"
#include "frontend/ShutPanel.h"
#include "frontend/TouchButton.h"
#include "platform/device/Prefs.h"
#include "platform/render/PointerInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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
  Engine::Get().prefs().SetInt("Tip", 1);  // tip 0 seen: it would cover the garage on a first visit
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

TEST(GaragePanels, EveryStageDescriptionAndPriceOfTheCatalogueFitsItsLabel) {
  test::TempDir data;
  test::FreshEngine(data.path());
  Engine::Get().scenes().LoadScene("Garage");
  test::RunFrames(2);
  auto* upgrades = GameObject::FindPath("/Canvas/UpgradePanel")->GetComponent<UpgradeManager>();
  auto* garage = GameObject::FindPath("/Showroom")->GetComponent<GarageManager>();
  ASSERT_NE(upgrades, nullptr);
  ASSERT_NE(garage, nullptr);
  GameObject::FindPath("/Canvas/UpgradePanel")->SetActive(true);  // labels are measured laid out
  test::RunFrames(1);
  Text* descript = upgrades->EngineDescript.get();
  Text* price = upgrades->EnginePrice.get();
  ASSERT_NE(descript, nullptr);
  ASSERT_NE(price, nullptr);
  descript->text = std::string(60, 'W');
  ASSERT_FALSE(descript->Fits()) << "the labels are measured";
  ASSERT_FALSE(garage->VehicleList.empty());
  for (const Ref<GarageVehicle>& ref : garage->VehicleList) {
    const GarageVehicle* v = ref.get();
    ASSERT_NE(v, nullptr);
    for (const auto* names : {&v->EngineName, &v->GearboxName, &v->ChassisName, &v->FuelboxName, &v->WheelsName})
      for (const std::string& name : *names) {
        descript->text = name;
        EXPECT_TRUE(descript->Fits()) << v->VehicleName << ": " << name;
      }
    for (int32_t base : {v->EnginePrice, v->GearboxPrice, v->ChassisPrice, v->FuelboxPrice, v->WheelsPrice}) {
      price->text = UpgradeManager::PriceLabel(base, 1);
      EXPECT_TRUE(price->Fits()) << v->VehicleName << ": " << price->text;
    }
  }
}

}  // namespace
}  // namespace hr
