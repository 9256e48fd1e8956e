/*
 * Loads the stored state of the current vehicle each time the panel is enabled, and sells a repair
 * or a full tank against it. OnEnable fills the fields, ShowCondition and ShowFuel turn them into
 * texts, prices and bars, and Service and Refuel change a field, redraw, then charge and store.
 * Prices are worked out from the fields at the moment of the call, never read back from the
 * labels. The static functions hold the arithmetic and touch no state, so another panel can use
 * them with its own values.
 */
#include "garage/ServiceManager.h"

#include <algorithm>
#include <vector>

#include "frontend/GroupButton.h"
#include "garage/GarageManager.h"
#include "garage/GarageVehicle.h"
#include "garage/UpgradeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(ServiceManager, Component) {
  t.Field("_garageManager", &ServiceManager::_garageManager);
  t.Field("ServiceImage", &ServiceManager::ServiceImage);
  t.Field("RefuelImage", &ServiceManager::RefuelImage);
  t.Field("ServiceText", &ServiceManager::ServiceText);
  t.Field("RefuelText", &ServiceManager::RefuelText);
  t.Field("ServicePrice", &ServiceManager::ServicePrice);
  t.Field("RefuelPrice", &ServiceManager::RefuelPrice);
  t.Field("FuelboxStage", &ServiceManager::FuelboxStage);
  t.Field("Fuelbox", &ServiceManager::Fuelbox);
  t.Field("Fuel", &ServiceManager::Fuel);
  t.Field("ConditionAmount", &ServiceManager::ConditionAmount);
  t.Op("Service", &ServiceManager::Service);
  t.Op("Refuel", &ServiceManager::Refuel);
}

// Wear 15 gives 98.5 and wear 25 gives 97.5; both show as 98, the even neighbour.
int32_t ServiceManager::ConditionPercent(double wear) { return RoundToInt((kMaxWear - wear) / 10.0); }

std::string ServiceManager::ConditionText(double wear) { return std::to_string(ConditionPercent(wear)) + "%"; }

float ServiceManager::ConditionFill(double wear) { return static_cast<float>((kMaxWear - wear) / kMaxWear); }

int32_t ServiceManager::RepairPrice(double wear) { return RoundToInt(wear * 4.0); }

int32_t ServiceManager::Capacity(int32_t baseTank, int32_t stage) {
  // × 6/5 and × 7/5 in integers: exact, so a capacity never lands on a rounding edge by error.
  const int64_t base = baseTank;
  if (stage <= 0) return baseTank;
  // A base tank of 101 litres at stage 1 gives 606 / 5 = 121.2, stored as 121.
  const int64_t litres = RoundRatio(base * (stage == 1 ? 6 : 7), 5);
  // The 64-bit result is limited before narrowing, so an extreme base tank cannot wrap to a wrong
  // value.
  return static_cast<int32_t>(std::clamp<int64_t>(litres, INT32_MIN, INT32_MAX));
}

int32_t ServiceManager::FuelPrice(double capacity, double fuel) { return RoundToInt((capacity - fuel) * 2.0); }

float ServiceManager::FuelFill(double fuel, double capacity) {
  return capacity > 0 ? static_cast<float>(fuel / capacity) : 0.0f;
}

std::string ServiceManager::FuelText(int32_t fuel, std::string_view capacity) {
  std::string s = std::to_string(fuel);
  s += '/';
  s += capacity;
  s += 'L';
  return s;
}

// Falls back to 0 without a garage or a vehicle on show, which makes the capacity, the fuel and
// the price of fuel 0 as well.
int32_t ServiceManager::BaseTank() const {
  const GarageManager* garage = _garageManager.get();
  const GarageVehicle* v = garage ? garage->ShownVehicle() : nullptr;
  return v ? v->Fuelbox : 0;
}

void ServiceManager::OnEnable() {
  const int32_t id = GamePlay::VehicleID;
  // A hand-edited save can hold anything: wear and fuel are held to their ranges, a stage out of
  // range counts as stage 0, as the upgrade panel shows it.
  ConditionAmount = static_cast<float>(std::clamp(GameData::GetValue(GameData::Key(id, "_bkd")), 0, kMaxWear));
  FuelboxStage = UpgradeManager::StageOf(GameData::GetValue(GameData::Key(id, "_fbx")));
  // The order matters: the stage sets the capacity, and the capacity is the upper limit for the
  // fuel read next. It is kept at 0 or above so that the clamp has a valid range.
  Fuelbox = std::max(Capacity(BaseTank(), FuelboxStage), 0);
  Fuel = std::clamp(GameData::GetValue(GameData::Key(id, "_flc")), 0, Fuelbox);
  owned_ = GameData::GetValue(GameData::Key(id, "_bvh")) > 0;
  std::vector<GroupButton*> buttons;
  gameObject().GetComponentsInChildren(buttons, true);
  // Called with false as well, so buttons locked for an earlier vehicle open again for an owned
  // one.
  for (GroupButton* b : buttons) b->Ignore(!owned_);
  ShowCondition();
  ShowFuel();
}

// Wear 250 shows "75%", a price of 1000 and a bar at 0.75.
void ServiceManager::ShowCondition() {
  if (Text* t = ServiceText.get()) t->text = ConditionText(ConditionAmount);
  if (Text* t = ServicePrice.get()) t->text = std::to_string(RepairPrice(ConditionAmount));
  if (Image* i = ServiceImage.get()) i->fillAmount = ConditionFill(ConditionAmount);
}

// With 35 litres in a tank of 120 this shows "35/120L", a price of 170 and a bar at about 0.29.
void ServiceManager::ShowFuel() {
  if (Text* t = RefuelText.get()) t->text = FuelText(Fuel, std::to_string(Fuelbox));
  if (Text* t = RefuelPrice.get()) t->text = std::to_string(FuelPrice(Fuelbox, Fuel));
  if (Image* i = RefuelImage.get()) i->fillAmount = FuelFill(Fuel, Fuelbox);
}

void ServiceManager::Service() {
  // Taken before the wear is cleared, since afterwards it would be 0. A vehicle without wear has
  // price 0 and is refused below.
  const int32_t price = RepairPrice(ConditionAmount);
  // The buttons are locked for a truck not owned; a bound call is refused the same way.
  if (price <= 0 || !owned_) return;
  ConditionAmount = 0;
  ShowCondition();
  GameData::SetCash(-price);
  GameData::SetValue(GameData::Key(GamePlay::VehicleID, "_bkd"), 0);
}

void ServiceManager::Refuel() {
  // Worked out while Fuel still holds the old amount; a full tank gives 0, so nothing is charged
  // or stored.
  const int32_t price = FuelPrice(Fuelbox, Fuel);
  if (price <= 0 || !owned_) return;
  Fuel = Fuelbox;
  ShowFuel();
  GameData::SetCash(-price);
  GameData::SetValue(GameData::Key(GamePlay::VehicleID, "_flc"), Fuelbox);
}

}  // namespace hr
