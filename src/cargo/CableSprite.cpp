/*
 * Stretches a sprite to the vertical gap between two objects; the absolute value keeps the height
 * positive whichever end is higher.
 */
#include "cargo/CableSprite.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace hr {

HR_REGISTER_COMPONENT(CableSprite, Component) { t.Field("Target", &CableSprite::Target); }

void CableSprite::LateUpdate() {
  GameObject* end = Target.get();
  auto* cable = gameObject().GetComponent<SpriteRenderer>();
  if (!end || !cable) return;
  cable->size.y = std::abs(transform().position().y - end->transform().position().y);
}

}  // namespace hr
