// The service panel: the shared rules as a table, then the garage panel on a showroom built in
// code (what it shows when opened, repair and refuel, cash going below 0, presses with nothing to
// sell, a truck not owned).
#include "garage/ServiceManager.h"

#include "frontend/GroupButton.h"
#include "garage/PanelFixture.h"
#include "platform/ui/Image.h"

namespace hr {
namespace {

// Wear runs from 0 (sound) to 1000 (worn out). The percent is 100 less a tenth of the wear, the
// repair costs 4 per point of wear, and both round halves to the even neighbour. Wear 15 gives
// 98.5, shown as 98, and a price of 60.
TEST(ServiceRules, ConditionAndRepairPriceRoundHalvesToEven) {
  struct Case {
    double wear;
    int32_t percent, price;
    float fill;
  };
  const Case cases[] = {
      {1000, 0, 4000, 0.0f},
      {0, 100, 0, 1.0f},
      {5, 100, 20, 0.995f},     // 99.5 goes up to the even 100
      {15, 98, 60, 0.985f},     // 98.5 goes down to the even 98
      {25, 98, 100, 0.975f},    // 97.5 goes up to 98
      {500, 50, 2000, 0.5f},
      {0.125, 100, 0, 0.999875f},  // 0.5 to the even 0
      {0.375, 100, 2, 0.999625f},  // 1.5 to the even 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wear);
    EXPECT_EQ(ServiceManager::ConditionPercent(c.wear), c.percent);
    EXPECT_EQ(ServiceManager::ConditionText(c.wear), std::to_string(c.percent) + "%");
    EXPECT_EQ(ServiceManager::RepairPrice(c.wear), c.price);
    // The bar takes the unrounded share, so wear 5 reads 100% while the bar stands at 0.995.
    EXPECT_FLOAT_EQ(ServiceManager::ConditionFill(c.wear), c.fill);
  }
}

TEST(ServiceRules, CapacityByTankStageAndFuelPrice) {
  struct Tank {
    int32_t base, stage, litres;
  };
  // Each stage adds a fifth of the base and the result is rounded: 101 at stage 1 is 121.2, so
  // 121. Here a stage outside 0 to 2 is held to the nearest end, so 5 counts as 2.
  const Tank tanks[] = {{101, 0, 101}, {101, 1, 121}, {101, 2, 141}, {180, 1, 216}, {120, 2, 168},
                        {5, 1, 6}, {101, -1, 101}, {101, 5, 141}};
  for (const Tank& t : tanks)
    EXPECT_EQ(ServiceManager::Capacity(t.base, t.stage), t.litres) << t.base << " at stage " << t.stage;

  // A missing litre costs 2, so 150 litres cost 300.
  EXPECT_EQ(ServiceManager::FuelPrice(180, 30), 300);
  EXPECT_EQ(ServiceManager::FuelPrice(120, 100.6), 39);  // 38.8, the roadside panel's decimals
  EXPECT_EQ(ServiceManager::FuelPrice(120, 119.75), 0);  // 0.5 to the even 0
  EXPECT_EQ(ServiceManager::FuelPrice(120, 120), 0);
  EXPECT_FLOAT_EQ(ServiceManager::FuelFill(30, 180), 30.0f / 180.0f);
  // A tank of no capacity gives an empty bar instead of a division by zero.
  EXPECT_FLOAT_EQ(ServiceManager::FuelFill(30, 0), 0.0f);
  // The capacity comes in as text and is printed unchanged, so the caller chooses its decimals.
  EXPECT_EQ(ServiceManager::FuelText(35, "120"), "35/120L");
  EXPECT_EQ(ServiceManager::FuelText(101, "121.2"), "101/121.2L");
}

class ServiceManagerTest : public test::PanelFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because it makes the vehicle, the garage and the still
    // inactive panel used below. The fields are then wired before Open() activates the panel.
    PanelFixture::SetUp();
    vehicle->Fuelbox = 150;
    m = panel->AddComponent<ServiceManager>();
    m->_garageManager = garage;
    m->ServiceImage = GameObject::Create("ServiceBar", panel)->AddComponent<Image>();
    m->RefuelImage = GameObject::Create("RefuelBar", panel)->AddComponent<Image>();
    m->ServiceText = AddLabel("ServiceText");
    m->RefuelText = AddLabel("RefuelText");
    m->ServicePrice = AddLabel("ServicePrice");
    m->RefuelPrice = AddLabel("RefuelPrice");
    // The buttons sit one level below the panel, so locking them takes a search deeper than its
    // direct children.
    GameObject* buttonRow = GameObject::Create("Buttons", panel);
    repair = GameObject::Create("Repair", buttonRow)->AddComponent<GroupButton>();
    refuel = GameObject::Create("Refuel", buttonRow)->AddComponent<GroupButton>();
    SetVar("_bvh", 1);
  }
  std::string Shown() const {
    return m->ServiceText->text + " " + m->ServicePrice->text + " | " + m->RefuelText->text + " " + m->RefuelPrice->text;
  }

  ServiceManager* m = nullptr;
  GroupButton *repair = nullptr, *refuel = nullptr;
};

TEST_F(ServiceManagerTest, OpeningShowsTheStoredTruckWithTheTankOfItsStage) {
  SetVar("_bkd", 15);
  SetVar("_fbx", 1);  // 150 × 1.2
  SetVar("_flc", 30);
  Open();
  // Wear 15 gives 98% and 15 × 4 = 60. The tank holds 180, so 150 litres are missing at 2 each.
  EXPECT_EQ(Shown(), "98% 60 | 30/180L 300");
  EXPECT_FLOAT_EQ(m->ServiceImage->fillAmount, 0.985f);
  EXPECT_FLOAT_EQ(m->RefuelImage->fillAmount, 30.0f / 180.0f);
  EXPECT_EQ(m->Fuelbox, 180);
  EXPECT_FALSE(repair->IsIgnore);
  EXPECT_FALSE(refuel->IsIgnore);

  // Read afresh at every opening.
  panel->SetActive(false);
  SetVar("_fbx", 2);
  SetVar("_bkd", 1000);
  Open();
  // Stage 2 makes the tank 150 × 1.4 = 210, and the 180 missing litres cost 360.
  EXPECT_EQ(Shown(), "0% 4000 | 30/210L 360");
}

TEST_F(ServiceManagerTest, RepairAndRefuelPayEvenBelowZeroStoreAtOnceAndThenHaveNothingToSell) {
  SetVar("_bkd", 100);
  SetVar("_flc", 150);
  SetCash(50);
  Open();
  m->Service();
  // The repair costs 100 × 4 = 400, more than the 50 in hand, and is sold all the same.
  EXPECT_EQ(GameData::GetCash(), -350);
  EXPECT_EQ(Var("_bkd"), 0);
  EXPECT_EQ(Shown(), "100% 0 | 150/150L 0");
  EXPECT_FLOAT_EQ(m->ServiceImage->fillAmount, 1.0f);
  m->Service();
  m->Refuel();  // already full
  EXPECT_EQ(GameData::GetCash(), -350);

  panel->SetActive(false);
  SetVar("_flc", 30);
  // The helper adds the difference to the present cash, so it also works from -350.
  SetCash(1000);
  Open();
  m->Refuel();
  // 120 missing litres cost 240.
  EXPECT_EQ(GameData::GetCash(), 760);
  EXPECT_EQ(Var("_flc"), 150);
  EXPECT_EQ(m->RefuelText->text, "150/150L");
  EXPECT_EQ(m->RefuelPrice->text, "0");
  EXPECT_FLOAT_EQ(m->RefuelImage->fillAmount, 1.0f);
}

TEST_F(ServiceManagerTest, ATruckNotOwnedHasItsButtonsLockedAndBuysNothing) {
  SetVar("_bvh", 0);
  SetVar("_bkd", 500);
  SetVar("_flc", 10);
  // The cash would cover both the repair (2000) and the fuel (280), so only the missing ownership
  // can stop the sales. The methods are called directly, past the locked buttons, and must refuse
  // by themselves.
  SetCash(5000);
  Open();
  EXPECT_TRUE(repair->IsIgnore);
  EXPECT_TRUE(refuel->IsIgnore);
  m->Service();
  m->Refuel();
  EXPECT_EQ(GameData::GetCash(), 5000);
  EXPECT_EQ(Var("_bkd"), 500);
  EXPECT_EQ(Var("_flc"), 10);
}

TEST_F(ServiceManagerTest, HandEditedValuesAreHeldToTheirRanges) {
  SetVar("_bkd", 5000);
  SetVar("_fbx", 9);
  SetVar("_flc", -40);
  Open();
  // Wear is held to 1000 and fuel to 0. Stage 9 counts as stage 0, leaving the tank at 150, where
  // holding it to stage 2 would give 210.
  EXPECT_EQ(Shown(), "0% 4000 | 0/150L 300");
  panel->SetActive(false);
  SetVar("_bkd", -3);
  SetVar("_flc", 999);
  Open();
  // Wear below 0 counts as 0, and fuel above the tank is cut to its 150 litres.
  EXPECT_EQ(Shown(), "100% 0 | 150/150L 0");
}

}  // namespace
}  // namespace hr
