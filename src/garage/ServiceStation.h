#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

class Image;
class Text;
class VehicleControl;

// The roadside service panel, the garage ServiceManager's twin on the road: when it starts it
// reads the live cab (the registered VehicleControl: engine wear and fuel as decimals, the
// upgraded tank unrounded) and shows condition and fuel as texts, bars and prices by the garage's
// rules; a repair or a full tank is paid from the cash without a balance check (the cash may go
// below 0) and written to the cab only (the cab stores it when it is switched off). It reads the
// cab once, so the cab's service button creates the panel anew at each opening.
class ServiceStation : public Component {
  HR_COMPONENT(ServiceStation)

 public:
  Ref<Image> serviceImage;  // condition bar (fill amount)
  Ref<Image> refuelImage;   // fuel bar (fill amount)
  Ref<Text> serviceText;    // condition, per cent
  Ref<Text> refuelText;     // fuel and capacity
  Ref<Text> servicePrice;
  Ref<Text> refuelPrice;
  Ref<VehicleControl> _vehicleControl;

  static constexpr const char* kSeparatorKey = "stn_dec";  // the language's decimal separator

  void Start() override;

  // Bound to the panel's two buttons.
  void Service();
  void Refuel();

  // The capacity as the panel prints it: at most 7 significant digits, no decimal point for a
  // whole number, `separator` for the point ("121.2", "121,2", "120").
  static std::string CapacityText(float litres, char separator);
  // The separator of the language shown (the text "stn_dec"; "." when it is not one character).
  static char Separator();

 private:
  void ShowCondition(float wear);
  void ShowFuel(float fuel, float capacity);
};

}  // namespace hr
