#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class Sprite;
class SpriteRenderer;

// One vehicle on show in the garage: its catalogue entry (every value set in the layout) and the
// wheel pictures of its wheels upgrade stage.
class GarageVehicle : public Component {
  HR_COMPONENT(GarageVehicle)

 public:
  Sprite* CategorySprite = nullptr;  // picture of the cargo category carried alone
  std::string VehicleName;           // shown as written, not a text key
  int32_t VehicleID = 0;             // prefix of its game variables, number of its template
  int32_t CategoryID = 0;            // category carried without a trailer (-1: none)
  int32_t CouplerID = 0;             // a trailer fits when its CouplerID is equal
  int32_t Fuelbox = 0;               // base tank, litres
  int32_t VehiclePrice = 0;
  // Base prices of the five upgrades; stage s+1 costs base × (s + 1).
  int32_t EnginePrice = 0;
  int32_t GearboxPrice = 0;
  int32_t ChassisPrice = 0;
  int32_t FuelboxPrice = 0;
  int32_t WheelsPrice = 0;
  // Stage descriptions, one per stage 0..2.
  std::vector<std::string> EngineName;
  std::vector<std::string> GearboxName;
  std::vector<std::string> ChassisName;
  std::vector<std::string> FuelboxName;
  std::vector<std::string> WheelsName;
  std::vector<Ref<SpriteRenderer>> WheelCollection;  // the wheels drawn in the showroom
  // Wheel pictures per drawer for wheels stage 0, 1, 2 (stage 0 is what the layout shows).
  std::vector<Sprite*> WheelA;
  std::vector<Sprite*> WheelB;
  std::vector<Sprite*> WheelC;

  // First shown: the wheels of the stage stored in "_whl" of GamePlay::VehicleID (the showroom
  // sets it to this vehicle's id before showing it).
  void Start() override;

  // Gives every drawer the picture of wheels stage `_index` (1: WheelB, 2: WheelC; else nothing).
  void Wheel(int32_t _index);
};

}  // namespace hr
