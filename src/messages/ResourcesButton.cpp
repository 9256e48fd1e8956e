/*
 * Shows a press by dimming the button's group. A click undoes the dimming and starts a routine
 * that instantiates the named template.
 */
#include "messages/ResourcesButton.h"

#include "frontend/ButtonLook.h"
#include "frontend/TouchButton.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"

namespace hr {

HR_REGISTER_COMPONENT(ResourcesButton, Component) {
  t.Field("ResourceName", &ResourcesButton::ResourceName);
  t.Field("ResourceTransform", &ResourcesButton::ResourceTransform);
}

void ResourcesButton::OnPointerDown(const PointerEvent&) {
  TouchButton::SetGroupAlpha(gameObject(), ButtonLook::kDimmedGroupAlpha);
}

void ResourcesButton::OnPointerExit(const PointerEvent&) { TouchButton::SetGroupAlpha(gameObject(), 1); }

void ResourcesButton::OnPointerClick(const PointerEvent&) {
  // The click restores full alpha itself and so doesn't depend on OnPointerExit having run.
  TouchButton::SetGroupAlpha(gameObject(), 1);
  StartRoutine(InstantiateWhenPresent(ResourceTransform, ResourceName));
}

}  // namespace hr
