/*
 * Start writes the fine once, then hands over to a coroutine that waits and destroys the object.
 * Without an AmountText only the label is skipped; the timed closing still runs.
 */
#include "messages/Ticket.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace hr {

HR_REGISTER_COMPONENT(Ticket, Component) {
  t.Field("Amount", &Ticket::Amount);
  t.Field("CloseSeconds", &Ticket::CloseSeconds);
  t.Field("AmountText", &Ticket::AmountText);
}

void Ticket::Start() {
  if (Text* label = AmountText.get()) label->text = AmountLabel(Amount);
  StartRoutine(CloseLater());
}

Routine Ticket::CloseLater() {
  co_await WaitSeconds{CloseSeconds};
  GameObject::Destroy(&gameObject());
}

}  // namespace hr
