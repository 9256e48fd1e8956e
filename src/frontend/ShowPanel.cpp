/*
 * Activates the referenced panel when its registered call runs; an empty reference does nothing.
 */
#include "frontend/ShowPanel.h"

#include "platform/core/GameObject.h"

namespace hr {

HR_REGISTER_COMPONENT(ShowPanel, Component) {
  t.Field("Panel", &ShowPanel::Panel);
  t.Op("Show", &ShowPanel::Show);
}

void ShowPanel::Show() {
  if (GameObject* p = Panel.get()) p->SetActive(true);
}

}  // namespace hr
