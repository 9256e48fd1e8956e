#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Reflect.h"

namespace hr {

class GarageManager;
class Image;
class Text;

// The garage's service panel: a repair that takes the engine wear of the truck on show back to
// 0 and a full tank, paid from the cash without a balance check (the cash may go below 0). Each
// time it is enabled it reads wear "_bkd", tank stage "_fbx" and fuel "_flc" of
// GamePlay::VehicleID, locks every GroupButton inside it while the truck is not owned ("_bvh"),
// and shows condition and fuel as texts, bars and prices. A purchase writes "_bkd" or "_flc" at
// once. The static rules are the ones the roadside service panel shares (wear and fuel there are
// decimals from the live cab).
class ServiceManager : public Component {
  HR_COMPONENT(ServiceManager)

 public:
  Ref<GarageManager> _garageManager;
  Ref<Image> ServiceImage;  // condition bar (fill amount)
  Ref<Image> RefuelImage;   // fuel bar (fill amount)
  Ref<Text> ServiceText;    // condition, per cent
  Ref<Text> RefuelText;     // fuel and capacity
  Ref<Text> ServicePrice;
  Ref<Text> RefuelPrice;
  int32_t FuelboxStage = 0;
  int32_t Fuelbox = 0;          // tank capacity, whole litres
  int32_t Fuel = 0;             // fuel in the tank, whole litres
  float ConditionAmount = 0;    // engine wear, 0 (as new) to kMaxWear

  static constexpr int32_t kMaxWear = 1000;

  void OnEnable() override;

  // Bound to the panel's two buttons.
  void Service();
  void Refuel();

  // Rules of both service panels. Wear runs from 0 to kMaxWear; rounding is to the nearest whole
  // number with halves to the even neighbour.
  // Condition in per cent, (kMaxWear - wear) / 10 rounded.
  static int32_t ConditionPercent(double wear);
  static std::string ConditionText(double wear);  // "98%"
  // Condition bar, (kMaxWear - wear) / kMaxWear.
  static float ConditionFill(double wear);
  // Repair price, wear × 4 rounded.
  static int32_t RepairPrice(double wear);
  // Tank capacity in whole litres of a base tank at a tank stage: ×1 at stage 0 (and any
  // stage below), ×1.2 at stage 1, ×1.4 above, rounded.
  static int32_t Capacity(int32_t baseTank, int32_t stage);
  // Fuel price, 2 per missing litre: (capacity - fuel) × 2 rounded.
  static int32_t FuelPrice(double capacity, double fuel);
  // Fuel bar, fuel / capacity (0 for no tank).
  static float FuelFill(double fuel, double capacity);
  // "35/120L": the whole-litre fuel and the capacity as the panel prints it.
  static std::string FuelText(int32_t fuel, std::string_view capacity);

 private:
  void ShowCondition();
  void ShowFuel();
  int32_t BaseTank() const;

  bool owned_ = false;  // "_bvh" above 0, read at enable
};

}  // namespace hr
