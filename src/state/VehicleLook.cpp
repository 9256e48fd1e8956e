/*
 * Copies the text found under a registered key into a label each time the component is enabled.
 */
#include "state/VehicleLook.h"

#include "platform/ui/Text.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(VehicleLook, Component) {
  t.Field("NameKey", &VehicleLook::NameKey);
  t.Field("NameText", &VehicleLook::NameText);
}

void VehicleLook::OnEnable() {
  // With no label set, the lookup is skipped too.
  if (NameText) NameText->text = GamePlay::GetContent(NameKey);
}

}  // namespace hr
