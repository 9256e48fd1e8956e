/*
 * Registers the colour and touch flag that drawn elements share.
 */
#include "platform/ui/Graphic.h"

namespace hr {

HR_REGISTER_COMPONENT(Graphic, Component) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace hr
