/*
 * Shows and sells repair and fuel for the cab found at start, using ServiceManager's static rules
 * on decimal values. Each purchase takes the price from the cab's present state, lets the cab
 * change itself, shows the result and then charges the cash. Without a cab, both purchases return
 * at once and the panel keeps its layout texts.
 */
#include "garage/ServiceStation.h"

#include <cstdio>

#include "driving/VehicleControl.h"
#include "garage/ServiceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(ServiceStation, Component) {
  t.Field("serviceImage", &ServiceStation::serviceImage);
  t.Field("refuelImage", &ServiceStation::refuelImage);
  t.Field("serviceText", &ServiceStation::serviceText);
  t.Field("refuelText", &ServiceStation::refuelText);
  t.Field("servicePrice", &ServiceStation::servicePrice);
  t.Field("refuelPrice", &ServiceStation::refuelPrice);
  t.Field("_vehicleControl", &ServiceStation::_vehicleControl);
  t.Op("Service", &ServiceStation::Service);
  t.Op("Refuel", &ServiceStation::Refuel);
}

// Seven digits hide the float's error: 121.2 is held as about 121.199997 and prints as "121.2",
// and trailing zeros are dropped.
std::string ServiceStation::CapacityText(float litres, char separator) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(litres));
  std::string s = buffer;
  for (char& c : s)
    if (c == '.') c = separator;
  return s;
}

char ServiceStation::Separator() {
  const std::string& s = GamePlay::GetContent(kSeparatorKey);
  // The size is counted in bytes, so a separator that takes several bytes in the text also falls
  // back to the point.
  return s.size() == 1 ? s[0] : '.';
}

void ServiceStation::Start() {
  _vehicleControl = GamePlay::GetObject<VehicleControl>();
  const VehicleControl* cab = _vehicleControl.get();
  if (!cab) {
    Log::Error("ServiceStation: " + gameObject().Path() + " found no registered cab; it sells nothing");
    return;
  }
  ShowCondition(cab->Breakdown);
  ShowFuel(cab->Fuel, cab->Fuelbox);
}

void ServiceStation::ShowCondition(float wear) {
  if (Text* t = serviceText.get()) t->text = ServiceManager::ConditionText(wear);
  if (Text* t = servicePrice.get()) t->text = std::to_string(ServiceManager::RepairPrice(wear));
  if (Image* i = serviceImage.get()) i->fillAmount = ServiceManager::ConditionFill(wear);
}

// With a capacity of 121.2, fuel of 34.6 shows as "35/121.2L" and a full tank as "121.2/121.2L".
// The price uses the unrounded fuel, so it can differ from twice the litres that appear to be
// missing.
void ServiceStation::ShowFuel(float fuel, float capacity) {
  if (Text* t = refuelText.get()) {
    const char separator = Separator();
    // A full tank reads capacity/capacity, both as the capacity prints; otherwise whole litres.
    t->text = fuel >= capacity ? CapacityText(capacity, separator) + "/" + CapacityText(capacity, separator) + "L"
                               : ServiceManager::FuelText(RoundToInt(fuel), CapacityText(capacity, separator));
  }
  if (Text* t = refuelPrice.get()) t->text = std::to_string(ServiceManager::FuelPrice(capacity, fuel));
  if (Image* i = refuelImage.get()) i->fillAmount = ServiceManager::FuelFill(fuel, capacity);
}

void ServiceStation::Service() {
  VehicleControl* cab = _vehicleControl.get();
  if (!cab) return;
  // Must be read before the cab is repaired. Wear of 0.125 or less rounds to price 0, so so small
  // a repair is not sold.
  const int32_t price = ServiceManager::RepairPrice(cab->Breakdown);
  if (price <= 0) return;
  cab->Service();
  // Reads the wear back from the cab, so the panel shows what the repair really left.
  ShowCondition(cab->Breakdown);
  GameData::SetCash(-price);
}

void ServiceStation::Refuel() {
  VehicleControl* cab = _vehicleControl.get();
  if (!cab) return;
  // Read before the cab is filled, for the same reason as in Service; a gap of 0.25 litres or less
  // rounds to 0 and is refused.
  const int32_t price = ServiceManager::FuelPrice(cab->Fuelbox, cab->Fuel);
  if (price <= 0) return;
  cab->Refuel();
  ShowFuel(cab->Fuel, cab->Fuelbox);
  GameData::SetCash(-price);
}

}  // namespace hr
