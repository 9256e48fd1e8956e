#pragma once
#include <cstdint>

#include "platform/scene/Reflect.h"

namespace hr {

class Sprite;

// One trailer entry on show in the garage; entry 0 (CouplerID 0) is driving without a trailer.
class GarageTrailer : public Component {
  HR_COMPONENT(GarageTrailer)

 public:
  Sprite* CategorySprite = nullptr;
  int32_t TrailerID = 0;     // prefix of "_btr", value of GamePlay::TrailerID; 0 = no trailer
  int32_t CategoryID = 0;    // category carried with this trailer
  int32_t TrailerPrice = 0;
  int32_t CouplerID = 0;     // kind of coupling; 0 marks the entry without a trailer
};

}  // namespace hr
