/*
 * Drives five upgrades from one table of member pointers, so showing and selling are each written
 * once. Enabling loads the stage fields and the ownership flag first, then draws each row. The
 * public methods only pick a row and hand it to Refresh or Sell. Sales work from the stage held in
 * memory, not from the stored one, so OnEnable has to run before a sale. Base prices and
 * descriptions come from the vehicle the garage shows, while stages are stored under
 * GamePlay::VehicleID, so both must mean the same vehicle.
 */
#include "garage/UpgradeManager.h"

#include <limits>

#include "frontend/GroupButton.h"
#include "garage/GarageManager.h"
#include "garage/GarageVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

// One upgrade: where its stage is kept and what of the vehicle and the panel it uses.
struct UpgradeManager::Upgrade {
  const char* suffix;                                    // game variable after the vehicle id
  // A member pointer names a field without an object: `v->*u.basePrice` reads it from the shown
  // vehicle and `this->*u.stage` from this panel, so one constant table serves every instance.
  int32_t GarageVehicle::*basePrice;
  std::vector<std::string> GarageVehicle::*names;        // description per stage
  Ref<Image> UpgradeManager::*image;
  Ref<Text> UpgradeManager::*descript;
  Ref<Text> UpgradeManager::*price;
  int32_t UpgradeManager::*stage;
};

// Row order must match the enum below, which the public methods use as indexes. Swapping two rows
// alone would make one button sell another upgrade.
const UpgradeManager::Upgrade UpgradeManager::kUpgrades[5] = {
    {"_eng", &GarageVehicle::EnginePrice, &GarageVehicle::EngineName, &UpgradeManager::EngineImage,
     &UpgradeManager::EngineDescript, &UpgradeManager::EnginePrice, &UpgradeManager::EngineStage},
    {"_gbx", &GarageVehicle::GearboxPrice, &GarageVehicle::GearboxName, &UpgradeManager::GearboxImage,
     &UpgradeManager::GearboxDescript, &UpgradeManager::GearboxPrice, &UpgradeManager::GearboxStage},
    {"_chs", &GarageVehicle::ChassisPrice, &GarageVehicle::ChassisName, &UpgradeManager::ChassisImage,
     &UpgradeManager::ChassisDescript, &UpgradeManager::ChassisPrice, &UpgradeManager::ChassisStage},
    {"_fbx", &GarageVehicle::FuelboxPrice, &GarageVehicle::FuelboxName, &UpgradeManager::FuelboxImage,
     &UpgradeManager::FuelboxDescript, &UpgradeManager::FuelboxPrice, &UpgradeManager::FuelboxStage},
    {"_whl", &GarageVehicle::WheelsPrice, &GarageVehicle::WheelsName, &UpgradeManager::WheelsImage,
     &UpgradeManager::WheelDescript, &UpgradeManager::WheelsPrice, &UpgradeManager::WheelsStage},
};
// Indexes into kUpgrades, in the order of its rows.
enum { kEngine, kGearbox, kChassis, kFuelbox, kWheels };

HR_REGISTER_COMPONENT(UpgradeManager, Component) {
  t.Field("_garageManager", &UpgradeManager::_garageManager);
  t.Field("EngineImage", &UpgradeManager::EngineImage);
  t.Field("GearboxImage", &UpgradeManager::GearboxImage);
  t.Field("ChassisImage", &UpgradeManager::ChassisImage);
  t.Field("FuelboxImage", &UpgradeManager::FuelboxImage);
  t.Field("WheelsImage", &UpgradeManager::WheelsImage);
  t.Field("EngineDescript", &UpgradeManager::EngineDescript);
  t.Field("GearboxDescript", &UpgradeManager::GearboxDescript);
  t.Field("ChassisDescript", &UpgradeManager::ChassisDescript);
  t.Field("FuelboxDescript", &UpgradeManager::FuelboxDescript);
  t.Field("WheelDescript", &UpgradeManager::WheelDescript);
  t.Field("EnginePrice", &UpgradeManager::EnginePrice);
  t.Field("GearboxPrice", &UpgradeManager::GearboxPrice);
  t.Field("ChassisPrice", &UpgradeManager::ChassisPrice);
  t.Field("FuelboxPrice", &UpgradeManager::FuelboxPrice);
  t.Field("WheelsPrice", &UpgradeManager::WheelsPrice);
  t.Field("ButtonSprite", &UpgradeManager::ButtonSprite);
  t.Field("NoticeTransform", &UpgradeManager::NoticeTransform);
  t.Field("EngineStage", &UpgradeManager::EngineStage);
  t.Field("GearboxStage", &UpgradeManager::GearboxStage);
  t.Field("ChassisStage", &UpgradeManager::ChassisStage);
  t.Field("FuelboxStage", &UpgradeManager::FuelboxStage);
  t.Field("WheelsStage", &UpgradeManager::WheelsStage);
  t.Op("UpgradeEngine", &UpgradeManager::UpgradeEngine);
  t.Op("UpgradeGearbox", &UpgradeManager::UpgradeGearbox);
  t.Op("UpgradeChassis", &UpgradeManager::UpgradeChassis);
  t.Op("UpgradeFuelbox", &UpgradeManager::UpgradeFuelbox);
  t.Op("UpgradeWheels", &UpgradeManager::UpgradeWheels);
  t.Op("Engine", &UpgradeManager::Engine);
  t.Op("Gearbox", &UpgradeManager::Gearbox);
  t.Op("Chassis", &UpgradeManager::Chassis);
  t.Op("Fuelbox", &UpgradeManager::Fuelbox);
  t.Op("Wheels", &UpgradeManager::Wheels);
}

// An out-of-range value falls back to 0 and is not clamped to the nearest stage: a stored 3
// becomes 0, not 2.
int32_t UpgradeManager::StageOf(int32_t stored) { return stored >= 0 && stored <= kTopStage ? stored : 0; }

int32_t UpgradeManager::NextPrice(int32_t base, int32_t stage) {
  // A 0 from here means there is nothing to sell, not that the stage is free. Sell therefore tests
  // the stage before it asks for a price.
  if (stage < 0 || stage >= kTopStage) return 0;
  // Widened before multiplying, so the product cannot overflow 32 bits. A base of 500 costs 500 at
  // stage 0 and 1000 at stage 1; a base of 1500000000 at stage 1 gives 3000000000, which is cut to
  // 2147483647.
  const int64_t price = static_cast<int64_t>(base) * (stage + 1);
  constexpr int64_t top = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(price > top ? top : price);
}

// The top stage is tested here as well, because NextPrice would return 0 for it and the label
// would read "0" instead of staying empty.
std::string UpgradeManager::PriceLabel(int32_t base, int32_t stage) {
  return stage >= kTopStage ? std::string() : std::to_string(NextPrice(base, stage));
}

void UpgradeManager::OnEnable() {
  const int32_t id = GamePlay::VehicleID;
  // Loaded afresh at each enabling, since the vehicle id may have changed while the panel was
  // closed. Refresh reads these fields, so this comes before the loop at the end.
  for (const Upgrade& u : kUpgrades) this->*u.stage = StageOf(GameData::GetValue(GameData::Key(id, u.suffix)));
  owned_ = GameData::GetValue(GameData::Key(id, "_bvh")) > 0;
  std::vector<GroupButton*> buttons;
  gameObject().GetComponentsInChildren(buttons, true);
  // Called for owned vehicles too, so buttons locked for an earlier vehicle are released again.
  for (GroupButton* b : buttons) b->Ignore(!owned_);
  for (const Upgrade& u : kUpgrades) Refresh(u);
}

void UpgradeManager::UpgradeEngine() { Sell(kUpgrades[kEngine]); }
void UpgradeManager::UpgradeGearbox() { Sell(kUpgrades[kGearbox]); }
void UpgradeManager::UpgradeChassis() { Sell(kUpgrades[kChassis]); }
void UpgradeManager::UpgradeFuelbox() { Sell(kUpgrades[kFuelbox]); }
void UpgradeManager::UpgradeWheels() { Sell(kUpgrades[kWheels]); }

void UpgradeManager::Engine() { Refresh(kUpgrades[kEngine]); }
void UpgradeManager::Gearbox() { Refresh(kUpgrades[kGearbox]); }
void UpgradeManager::Chassis() { Refresh(kUpgrades[kChassis]); }
void UpgradeManager::Fuelbox() { Refresh(kUpgrades[kFuelbox]); }
void UpgradeManager::Wheels() { Refresh(kUpgrades[kWheels]); }

// Looked up on each call and not kept, so Refresh and Sell follow the garage's current vehicle.
// The result is null without a garage or without a shown vehicle, and callers must test it.
GarageVehicle* UpgradeManager::Vehicle() const {
  GarageManager* garage = _garageManager.get();
  return garage ? garage->ShownVehicle() : nullptr;
}

// Redraws one row from the stage in memory. Each widget is optional: an unset reference skips that
// part and the others are still drawn.
void UpgradeManager::Refresh(const Upgrade& u) {
  const int32_t s = this->*u.stage;
  // The cast turns a negative stage into a huge number, so one comparison rejects both ends. When
  // the list has no picture for the stage, the image keeps its former sprite, whereas the texts
  // are emptied.
  if (Image* image = (this->*u.image).get(); image && static_cast<size_t>(s) < ButtonSprite.size())
    image->sprite = ButtonSprite[s];
  const GarageVehicle* v = Vehicle();
  if (Text* d = (this->*u.descript).get()) {
    // A short list is a content error the content check reports; here it shows nothing.
    const std::vector<std::string>* names = v ? &(v->*u.names) : nullptr;
    d->text = names && static_cast<size_t>(s) < names->size() ? (*names)[s] : std::string();
  }
  // Blank in two cases: no vehicle is shown, or the stage is at the top.
  if (Text* p = (this->*u.price).get()) p->text = v ? PriceLabel(v->*u.basePrice, s) : std::string();
}

// Checks, takes the cash, stores the stage, then redraws. Every refusal returns before anything is
// changed.
void UpgradeManager::Sell(const Upgrade& u) {
  // A reference to the panel's own field, so the increment below is what Refresh shows afterwards.
  int32_t& stage = this->*u.stage;
  GarageVehicle* v = Vehicle();
  // The buttons are locked for a vehicle not owned; a bound call is refused the same way.
  if (stage >= kTopStage || !v || !owned_) return;
  // Priced before the stage is raised. At stage 1 with a base of 500 the sale costs 1000; priced
  // after the increment it would come out as 0.
  const int32_t price = NextPrice(v->*u.basePrice, stage);
  // Cash equal to the price is enough.
  if (GameData::GetCash() < price) {
    ShowNotice();
    return;
  }
  // SetCash takes a change, not a new total, hence the minus sign.
  GameData::SetCash(-price);
  ++stage;
  GameData::SetValue(GameData::Key(GamePlay::VehicleID, u.suffix), stage);
  Refresh(u);
  // Compares addresses, not contents, so Sell must be given the table row itself; a copy of the
  // row would never match. Only the wheels pass their new stage on to the shown vehicle.
  if (&u == &kUpgrades[kWheels]) v->Wheel(stage);
}

// The callback may run later, when this panel could be gone. It holds a Ref instead of a bare
// `this` and tests it before closing the panel.
void UpgradeManager::ShowNotice() {
  // The panel closes once the notice is there (at once when the template is loaded).
  StartRoutine(InstantiateWhenPresent(NoticeTransform, "Notice", nullptr, [self = Ref<UpgradeManager>(this)](GameObject&) {
    if (UpgradeManager* m = self.get()) m->gameObject().SetActive(false);
  }));
}

}  // namespace hr
