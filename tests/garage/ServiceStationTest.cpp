// The roadside service panel over a live cab (a VehicleControl published as the registered cab,
// on an inactive object so only its fuel and wear matter): what it shows when it starts, repair and
// refuel with their prices, cash below 0, presses with nothing to sell, the unrounded capacity.
#include "garage/ServiceStation.h"

#include "driving/VehicleControl.h"
#include "garage/PanelFixture.h"
#include "platform/ui/Image.h"

namespace hr {
namespace {

TEST(ServiceStationRules, TheCapacityPrintsUnroundedInTheLanguagesSeparator) {
  EXPECT_EQ(ServiceStation::CapacityText(VehicleControl::TankSize(1, 101), '.'), "121.2");
  EXPECT_EQ(ServiceStation::CapacityText(VehicleControl::TankSize(1, 101), ','), "121,2");
  EXPECT_EQ(ServiceStation::CapacityText(120, ','), "120");
  EXPECT_EQ(ServiceStation::CapacityText(VehicleControl::TankSize(2, 85), '.'), "119");
  EXPECT_EQ(ServiceStation::CapacityText(1234.5678f, '.'), "1234.568");  // 7 significant digits
}

class ServiceStationTest : public test::PanelFixture {
 protected:
  void Cab(float fuel, float fuelbox, float wear) {
    GameObject* o = GameObject::Create("Cab");
    o->SetActive(false);
    cab = o->AddComponent<VehicleControl>();
    cab->Fuel = fuel;
    cab->Fuelbox = fuelbox;
    cab->Breakdown = wear;
    GamePlay::SetObject<VehicleControl>(cab);
  }
  void OpenStation() {
    station = panel->AddComponent<ServiceStation>();
    station->serviceText = condition = AddLabel("Condition");
    station->servicePrice = repair = AddLabel("RepairPrice");
    station->refuelText = fuel = AddLabel("Fuel");
    station->refuelPrice = refuel = AddLabel("FuelPrice");
    station->serviceImage = conditionBar = GameObject::Create("ConditionBar", panel)->AddComponent<Image>();
    station->refuelImage = fuelBar = GameObject::Create("FuelBar", panel)->AddComponent<Image>();
    Open();
  }

  VehicleControl* cab = nullptr;
  ServiceStation* station = nullptr;
  Text *condition = nullptr, *repair = nullptr, *fuel = nullptr, *refuel = nullptr;
  Image *conditionBar = nullptr, *fuelBar = nullptr;
};

TEST_F(ServiceStationTest, ShowsTheLiveCabAndSellsARepairAndAFullTankOnItsCash) {
  Cab(100.6f, 120, 15);
  SetCash(1000);
  OpenStation();
  EXPECT_EQ(station->_vehicleControl.get(), cab);
  EXPECT_EQ(condition->text, "98%");
  EXPECT_EQ(repair->text, "60");
  EXPECT_FLOAT_EQ(conditionBar->fillAmount, 0.985f);
  EXPECT_EQ(fuel->text, "101/120L");
  EXPECT_EQ(refuel->text, "39");  // 38.8 rounded
  EXPECT_NEAR(fuelBar->fillAmount, 100.6f / 120, 1e-6);
  station->Service();
  EXPECT_EQ(condition->text, "100%");
  EXPECT_EQ(repair->text, "0");
  EXPECT_FLOAT_EQ(conditionBar->fillAmount, 1);
  EXPECT_FLOAT_EQ(cab->Breakdown, 0);
  EXPECT_EQ(GameData::GetCash(), 1000 - 60);
  station->Refuel();
  EXPECT_EQ(fuel->text, "120/120L");
  EXPECT_EQ(refuel->text, "0");
  EXPECT_FLOAT_EQ(fuelBar->fillAmount, 1);
  EXPECT_FLOAT_EQ(cab->Fuel, 120);
  EXPECT_EQ(GameData::GetCash(), 1000 - 60 - 39);
  // Nothing left to sell: the presses are ignored.
  station->Service();
  station->Refuel();
  EXPECT_EQ(GameData::GetCash(), 1000 - 99);
  // The cab's fields only: the game variables wait for the cab to be switched off.
  EXPECT_EQ(Var("_bkd"), 0);
  EXPECT_EQ(Var("_flc"), 0);
}

TEST_F(ServiceStationTest, AnUpgradedTankReadsUnroundedAndTheCashMayGoBelowZero) {
  Cab(30, VehicleControl::TankSize(1, 101), 100);
  SetCash(50);
  OpenStation();
  EXPECT_EQ(fuel->text, "30/121.2L");
  EXPECT_EQ(refuel->text, "182");  // 91.2 litres missing
  station->Service();
  EXPECT_EQ(GameData::GetCash(), 50 - 400);
  station->Refuel();
  EXPECT_EQ(fuel->text, "121.2/121.2L");
  EXPECT_EQ(GameData::GetCash(), 50 - 400 - 182);
}

TEST_F(ServiceStationTest, WithoutACabItSellsNothing) {
  SetCash(500);
  OpenStation();
  station->Service();
  station->Refuel();
  EXPECT_EQ(GameData::GetCash(), 500);
  EXPECT_EQ(fuel->text, "");
}

}  // namespace
}  // namespace hr
