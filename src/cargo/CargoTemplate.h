#pragma once
#include <string>

namespace hr {

class Template;

// The cargo template of the current order: "<category>_cargo_<stage>", the stage read from
// "<category>_tsk", and the stacking height of one unit.
class CargoTemplate {
 public:
  static std::string Name();
  // Height of the template's picture bounds (world units); 0 without a picture.
  static float UnitHeight(const Template& cargo);
};

}  // namespace hr
