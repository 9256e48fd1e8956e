#include "frontend/ShutPanel.h"

namespace hr {

HR_REGISTER_COMPONENT(ShutPanel, Component) { t.Field("IsDestroy", &ShutPanel::IsDestroy); }

void ShutPanel::OnPointerClick(const PointerEvent&) {
  GameObject* panel = gameObject().parent();
  if (!panel) return;  // a root control has no panel to close
  if (IsDestroy)
    GameObject::Destroy(panel);
  else
    panel->SetActive(false);
}

}  // namespace hr
