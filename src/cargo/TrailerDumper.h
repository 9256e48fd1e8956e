#pragma once
#include "cargo/VehicleDumper.h"

namespace hr {

// A tipping body on the trailer: the truck's tipper worked from operator panel B (EventB), so a
// tipping truck and a tipping trailer answer panels A and B separately.
class TrailerDumper : public VehicleDumper {
  HR_COMPONENT(TrailerDumper)

 protected:
  void Attach(VehicleManager& manager) override;
};

}  // namespace hr
