#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class GarageManager;
class GarageVehicle;
class Image;
class Sprite;
class Template;
class Text;

// The garage's upgrade panel: five upgrades of the vehicle on show (engine, gearbox, chassis,
// fuel tank, wheels), each at stage 0 (as bought) to 2, kept in the game variables of
// GamePlay::VehicleID ("_eng", "_gbx", "_chs", "_fbx", "_whl"). Each time the panel is enabled it
// reads the stages, locks every GroupButton inside it when the vehicle is not owned and shows,
// per upgrade, the button picture of its stage, the description of that stage and the price of
// the next. A sale takes the cash and stores the stage at once; too little cash shows the
// "Notice" template and closes the panel.
class UpgradeManager : public Component {
  HR_COMPONENT(UpgradeManager)

 public:
  Ref<GarageManager> _garageManager;
  Ref<Image> EngineImage;
  Ref<Image> GearboxImage;
  Ref<Image> ChassisImage;
  Ref<Image> FuelboxImage;
  Ref<Image> WheelsImage;
  Ref<Text> EngineDescript;
  Ref<Text> GearboxDescript;
  Ref<Text> ChassisDescript;
  Ref<Text> FuelboxDescript;
  Ref<Text> WheelDescript;
  Ref<Text> EnginePrice;
  Ref<Text> GearboxPrice;
  Ref<Text> ChassisPrice;
  Ref<Text> FuelboxPrice;
  Ref<Text> WheelsPrice;
  std::vector<Sprite*> ButtonSprite;    // button picture for stage 0, 1, 2
  Template* NoticeTransform = nullptr;  // the "Notice" template once loaded
  int32_t EngineStage = 0;
  int32_t GearboxStage = 0;
  int32_t ChassisStage = 0;
  int32_t FuelboxStage = 0;
  int32_t WheelsStage = 0;

  // The highest stage; a stage at it has nothing more to sell.
  static constexpr int32_t kTopStage = 2;

  void OnEnable() override;

  // Sales, bound to the panel's buttons.
  void UpgradeEngine();
  void UpgradeGearbox();
  void UpgradeChassis();
  void UpgradeFuelbox();
  void UpgradeWheels();

  // Refreshes of one upgrade's button picture, description and price.
  void Engine();
  void Gearbox();
  void Chassis();
  void Fuelbox();
  void Wheels();

  // A stored stage as used: 0 to kTopStage as stored, anything else (a hand-edited save) 0.
  static int32_t StageOf(int32_t stored);
  // Price of the stage after `stage`: base × (stage + 1), saturating at the 32-bit maximum;
  // 0 when there is none (stage at the top).
  static int32_t NextPrice(int32_t base, int32_t stage);
  // The price label: NextPrice in decimal, empty at the top stage.
  static std::string PriceLabel(int32_t base, int32_t stage);

 private:
  struct Upgrade;
  static const Upgrade kUpgrades[5];

  void Refresh(const Upgrade& u);
  void Sell(const Upgrade& u);
  void ShowNotice();
  GarageVehicle* Vehicle() const;

  bool owned_ = false;  // the vehicle on show is bought ("_bvh" above 0), read at enable
};

}  // namespace hr
