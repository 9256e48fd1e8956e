/*
 * Picks the button's label when it is enabled and its action when it is clicked, both from
 * GamePlay::SceneID. Press and exit only change the group's alpha.
 */
#include "messages/RevokeButton.h"

#include "frontend/ButtonLook.h"
#include "frontend/TouchButton.h"
#include "platform/core/GameObject.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(RevokeButton, Component) { t.Field("ResourceTransform", &RevokeButton::ResourceTransform); }

const char* RevokeButton::LabelKeyFor(int32_t sceneId) { return sceneId == SceneList::kRouteNumber ? "wd_41" : "wd_36"; }

// The key is looked up only here, so a scene id that changes while the button stays enabled leaves
// the old text. Without a Text below the button nothing is written.
void RevokeButton::OnEnable() {
  if (auto* label = gameObject().GetComponentInChildren<Text>(true)) label->text = GamePlay::GetContent(LabelKeyFor(GamePlay::SceneID));
}

void RevokeButton::OnPointerDown(const PointerEvent&) {
  TouchButton::SetGroupAlpha(gameObject(), ButtonLook::kDimmedGroupAlpha);
}

void RevokeButton::OnPointerExit(const PointerEvent&) { TouchButton::SetGroupAlpha(gameObject(), 1); }

void RevokeButton::OnPointerClick(const PointerEvent&) {
  TouchButton::SetGroupAlpha(gameObject(), 1);
  // Must test the same scene as LabelKeyFor, or the label would promise the other action.
  if (GamePlay::SceneID == SceneList::kRouteNumber) {
    StartRoutine(InstantiateWhenPresent(ResourceTransform, kPanel));
  } else {
    GamePlay::LoadScene(SceneList::kMap, SceneList::kMapNumber);
  }
}

}  // namespace hr
