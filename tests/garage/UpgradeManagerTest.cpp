// The upgrade panel on a showroom built in code: the price ladder of every upgrade, the exact-cash
// sale, the notice that closes the panel, the lock for a vehicle not owned, wheel pictures, and
// stored stages out of range.
#include "garage/UpgradeManager.h"

#include "frontend/GroupButton.h"
#include "garage/PanelFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace hr {
namespace {

// One upgrade as the tests drive it: the suffix of its stored stage, the method that sells it, and
// the panel fields that show it. Member pointers let one loop run the same checks on each upgrade.
struct Row {
  const char* suffix;
  void (UpgradeManager::*sell)();
  Ref<Image> UpgradeManager::*image;
  Ref<Text> UpgradeManager::*descript;
  Ref<Text> UpgradeManager::*price;
};
// The order matters. A row's index k gives its base price, 1000 + 100 × k, and its name prefix,
// "u" + k, so it must match the order in which SetUp() fills the vehicle. Some tests also pick the
// engine as row 0 and the chassis as row 2.
const Row kRows[] = {
    {"_eng", &UpgradeManager::UpgradeEngine, &UpgradeManager::EngineImage, &UpgradeManager::EngineDescript, &UpgradeManager::EnginePrice},
    {"_gbx", &UpgradeManager::UpgradeGearbox, &UpgradeManager::GearboxImage, &UpgradeManager::GearboxDescript, &UpgradeManager::GearboxPrice},
    {"_chs", &UpgradeManager::UpgradeChassis, &UpgradeManager::ChassisImage, &UpgradeManager::ChassisDescript, &UpgradeManager::ChassisPrice},
    {"_fbx", &UpgradeManager::UpgradeFuelbox, &UpgradeManager::FuelboxImage, &UpgradeManager::FuelboxDescript, &UpgradeManager::FuelboxPrice},
    {"_whl", &UpgradeManager::UpgradeWheels, &UpgradeManager::WheelsImage, &UpgradeManager::WheelDescript, &UpgradeManager::WheelsPrice},
};

class UpgradeManagerTest : public test::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // Distinct base prices and names per upgrade, so a row wired to another's column shows.
    vehicle->EnginePrice = 1000;
    vehicle->GearboxPrice = 1100;
    vehicle->ChassisPrice = 1200;
    vehicle->FuelboxPrice = 1300;
    vehicle->WheelsPrice = 1400;
    int k = 0;
    // The gearbox, for example, gets u1s0, u1s1 and u1s2: upgrade 1 at stages 0 to 2.
    for (auto* names : {&vehicle->EngineName, &vehicle->GearboxName, &vehicle->ChassisName, &vehicle->FuelboxName,
                        &vehicle->WheelsName}) {
      *names = {"u" + std::to_string(k) + "s0", "u" + std::to_string(k) + "s1", "u" + std::to_string(k) + "s2"};
      ++k;
    }
    m = panel->AddComponent<UpgradeManager>();
    m->_garageManager = garage;
    // The pictures are told apart by address alone, so blank sprites owned by the fixture are
    // enough.
    m->ButtonSprite = {&stage[0], &stage[1], &stage[2]};
    for (const Row& r : kRows) {
      GameObject* row = GameObject::Create(std::string("Row") + r.suffix, panel);
      GameObject* button = GameObject::Create("Button", row);
      m->*r.image = button->AddComponent<Image>();
      buttons.push_back(button->AddComponent<GroupButton>());
      m->*r.descript = GameObject::Create("Descript", row)->AddComponent<Text>();
      m->*r.price = GameObject::Create("Price", row)->AddComponent<Text>();
    }
    SetVar("_bvh", 1);
    // An arbitrary fuel level that the ladder test expects to find unchanged after the tank is
    // sold.
    SetVar("_flc", 77);
  }
  std::string PriceOf(const Row& r) const { return (m->*r.price)->text; }
  std::string DescriptOf(const Row& r) const { return (m->*r.descript)->text; }
  Sprite* PictureOf(const Row& r) const { return (m->*r.image)->sprite; }

  Sprite stage[3];
  UpgradeManager* m = nullptr;
  std::vector<GroupButton*> buttons;
};

TEST(UpgradeRules, PricesStepByBaseAndStoredStagesOutOfRangeCountAsZero) {
  // The price is the base times the next stage: 1000 for stage 1 and 2000 for stage 2. At stage 2
  // nothing is left to sell, so the price is 0 and its label is empty.
  EXPECT_EQ(UpgradeManager::NextPrice(1000, 0), 1000);
  EXPECT_EQ(UpgradeManager::NextPrice(1000, 1), 2000);
  EXPECT_EQ(UpgradeManager::NextPrice(1000, 2), 0);
  EXPECT_EQ(UpgradeManager::PriceLabel(1000, 1), "2000");
  EXPECT_EQ(UpgradeManager::PriceLabel(1000, 2), "");
  // Twice the base would be 4,000,000,000, beyond a 32-bit int, so the price stops at the largest
  // value one can hold.
  EXPECT_EQ(UpgradeManager::NextPrice(2'000'000'000, 1), 2'147'483'647);  // saturates, never wraps
  // A stage out of range falls back to 0 and is not held to the nearest end: 3 becomes 0, not 2.
  for (int32_t stored : {-1, 3, 99}) EXPECT_EQ(UpgradeManager::StageOf(stored), 0) << stored;
  for (int32_t stored : {0, 1, 2}) EXPECT_EQ(UpgradeManager::StageOf(stored), stored);
}

TEST_F(UpgradeManagerTest, EveryUpgradeClimbsItsLadderOnceThenStopsAndTheTankSaleAddsNoFuel) {
  // All five ladders together cost 3 × 6000 = 18000, so a lack of cash can't be what stops a sale
  // here.
  SetCash(100000);
  Open();
  int32_t cash = 100000;
  for (size_t k = 0; k < std::size(kRows); ++k) {
    const Row& r = kRows[k];
    const int32_t base = 1000 + 100 * static_cast<int32_t>(k);
    const std::string tag = "u" + std::to_string(k);
    SCOPED_TRACE(r.suffix);
    EXPECT_EQ(PriceOf(r), std::to_string(base));
    EXPECT_EQ(DescriptOf(r), tag + "s0");
    EXPECT_EQ(PictureOf(r), &stage[0]);
    (m->*r.sell)();
    cash -= base;
    EXPECT_EQ(GameData::GetCash(), cash);
    EXPECT_EQ(Var(r.suffix), 1);
    EXPECT_EQ(PriceOf(r), std::to_string(2 * base));
    EXPECT_EQ(DescriptOf(r), tag + "s1");
    EXPECT_EQ(PictureOf(r), &stage[1]);
    (m->*r.sell)();
    cash -= 2 * base;
    EXPECT_EQ(GameData::GetCash(), cash);
    EXPECT_EQ(Var(r.suffix), 2);
    EXPECT_EQ(PriceOf(r), "");
    EXPECT_EQ(DescriptOf(r), tag + "s2");
    EXPECT_EQ(PictureOf(r), &stage[2]);
    (m->*r.sell)();  // nothing above stage 2
    EXPECT_EQ(GameData::GetCash(), cash);
    EXPECT_EQ(Var(r.suffix), 2);
  }
  EXPECT_EQ(Var("_flc"), 77);
  // Pressing at the top stage is ignored quietly, unlike a sale refused for lack of cash, which
  // shows the notice and closes the panel.
  EXPECT_FALSE(NoticeShown());
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(UpgradeManagerTest, CashExactlyThePriceBuysOneLessShowsTheNoticeAndClosesThePanel) {
  SetVar("_gbx", 1);
  // The step from stage 1 to 2 costs 2 × 1100, exactly this cash.
  SetCash(2200);
  Open();
  m->UpgradeGearbox();
  EXPECT_EQ(GameData::GetCash(), 0);
  EXPECT_EQ(Var("_gbx"), 2);

  // One less than the engine's first price of 1000. The panel is still open from the gearbox sale.
  SetCash(999);
  m->UpgradeEngine();
  EXPECT_EQ(GameData::GetCash(), 999);
  EXPECT_EQ(Var("_eng"), 0);
  // A refused sale must leave the stored stage, the panel's own copy of it and the price label as
  // they were.
  EXPECT_EQ(m->EngineStage, 0);
  EXPECT_TRUE(NoticeShown());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(PriceOf(kRows[0]), "1000");
}

TEST_F(UpgradeManagerTest, AVehicleNotOwnedLocksEveryButtonAndSellsNothingUntilItIsOwned) {
  SetVar("_bvh", 0);
  SetCash(100000);
  // A button deeper in the panel and one on a hidden object are locked too.
  GameObject* hidden = GameObject::Create("Hidden", GameObject::Create("Group", panel));
  hidden->SetActive(false);
  buttons.push_back(hidden->AddComponent<GroupButton>());
  Open();
  for (GroupButton* b : buttons) EXPECT_TRUE(b->IsIgnore);
  // The sale methods are called directly, so the lock on the buttons plays no part: each method
  // has to check ownership itself.
  for (const Row& r : kRows) (m->*r.sell)();
  EXPECT_EQ(GameData::GetCash(), 100000);
  for (const Row& r : kRows) EXPECT_EQ(Var(r.suffix), 0) << r.suffix;
  // The refusal is silent, because the notice belongs to a lack of cash.
  EXPECT_FALSE(NoticeShown());

  // Closing and reopening makes the panel read the ownership again and release the buttons, the
  // hidden one included.
  panel->SetActive(false);
  SetVar("_bvh", 1);
  Open();
  for (GroupButton* b : buttons) EXPECT_FALSE(b->IsIgnore);
  m->UpgradeChassis();
  EXPECT_EQ(Var("_chs"), 1);
}

TEST_F(UpgradeManagerTest, AWheelsSaleChangesTheShowroomWheelsAtOnce) {
  Sprite a, b, c;
  // The wheel is a sibling of the vehicle, not its child, so the sale has to reach it through
  // WheelCollection.
  auto* wheel = GameObject::Create("Wheel", vehicle->gameObject().parent())->AddComponent<SpriteRenderer>();
  wheel->sprite = &a;
  vehicle->WheelCollection = {Ref<SpriteRenderer>(wheel)};
  // Stages 0, 1 and 2 take their pictures from WheelA, WheelB and WheelC, with one entry here for
  // the single wheel.
  vehicle->WheelA = {&a};
  vehicle->WheelB = {&b};
  vehicle->WheelC = {&c};
  SetCash(100000);
  Open();
  m->UpgradeWheels();
  EXPECT_EQ(wheel->sprite, &b);
  m->UpgradeWheels();
  EXPECT_EQ(wheel->sprite, &c);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(UpgradeManagerTest, HandEditedStagesAndShortListsShowStageZeroAndNothingMissing) {
  SetVar("_eng", 7);
  SetVar("_gbx", -2);
  // The stored chassis stage is 2 but the list has one name, so the description must come out
  // empty instead of reading past the end.
  vehicle->ChassisName = {"only stage 0"};
  SetVar("_chs", 2);
  m->ButtonSprite = {&stage[0]};  // a list too short for stage 2
  SetCash(100000);
  Open();
  EXPECT_EQ(m->EngineStage, 0);
  EXPECT_EQ(PriceOf(kRows[0]), "1000");
  EXPECT_EQ(m->GearboxStage, 0);
  EXPECT_EQ(DescriptOf(kRows[2]), "");
  // Empty because stage 2 is the top of the ladder, not because of the short name list.
  EXPECT_EQ(PriceOf(kRows[2]), "");
  m->UpgradeEngine();
  // The sale counts from the corrected stage 0, so it stores 1 over the 7.
  EXPECT_EQ(Var("_eng"), 1);
}

}  // namespace
}  // namespace hr
