/*
 * Builds the template name from the current category and its stage, so category 3 at stage 2 gives
 * "3_cargo_2", and measures a unit by a sprite in the template's tree.
 */
#include "cargo/CargoTemplate.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

std::string CargoTemplate::Name() {
  const int32_t stage = GameData::GetValue(GameData::Key(GamePlay::CategoryID, "_tsk"));
  return std::to_string(GamePlay::CategoryID) + "_cargo_" + std::to_string(stage);
}

float CargoTemplate::UnitHeight(const Template& cargo) {
  const auto* sprite = cargo.root().GetComponentInChildren<SpriteRenderer>(true);
  return sprite ? sprite->bounds().size().y : 0.0f;
}

}  // namespace hr
