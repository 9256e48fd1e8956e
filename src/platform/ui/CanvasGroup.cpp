/*
 * Registers the group's fields and works out an object's alpha by climbing its parents, without a
 * canvas walk.
 */
#include "platform/ui/CanvasGroup.h"

namespace hr {

HR_REGISTER_COMPONENT(CanvasGroup, Component) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float CanvasGroup::EffectiveAlpha(const GameObject& o) {
  float a = 1;
  // Starts at the object itself: 0.5 here and 0.5 on the parent give 0.25.
  for (const GameObject* p = &o; p; p = p->parent()) {
    std::vector<CanvasGroup*> groups;
    p->GetComponents(groups);
    for (CanvasGroup* g : groups)
      if (g->enabled()) a *= Clamp(g->alpha, 0, 1);
  }
  return a;
}

}  // namespace hr
