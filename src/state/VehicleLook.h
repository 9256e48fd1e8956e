#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

class Text;

// The side view of a vehicle or trailer (a look template's root). Whenever it is shown it puts
// its localised name into `NameText`, so one label can serve a list of looks shown one at a time.
class VehicleLook : public Component {
  HR_COMPONENT(VehicleLook)

 public:
  std::string NameKey;  // text key of the name, "veh_3" or "trl_2"
  Ref<Text> NameText;   // optional

  void OnEnable() override;
};

}  // namespace hr
