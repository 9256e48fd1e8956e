/*
 * Registers a trailer entry's fields by name; the entry has no behaviour of its own, and
 * GarageManager reads it to price and match trailers.
 */
#include "garage/GarageTrailer.h"

#include "platform/render/Sprite.h"

namespace hr {

HR_REGISTER_COMPONENT(GarageTrailer, Component) {
  t.Field("CategorySprite", &GarageTrailer::CategorySprite);
  t.Field("TrailerID", &GarageTrailer::TrailerID);
  t.Field("CategoryID", &GarageTrailer::CategoryID);
  t.Field("TrailerPrice", &GarageTrailer::TrailerPrice);
  t.Field("CouplerID", &GarageTrailer::CouplerID);
}

}  // namespace hr
