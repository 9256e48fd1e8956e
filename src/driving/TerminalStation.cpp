/*
 * Charges the truck once for driving through a trigger, with the amount picked from its speed at
 * that moment, and then removes its own component. OnTriggerEnter2D filters the collider through
 * TruckOf, clears armed_ and books the charge. After a fine, ShowTicket takes over and destroys
 * the component itself.
 */
#include "driving/TerminalStation.h"

#include "driving/Vehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(TerminalStation, Component) {}

Vehicle* TerminalStation::TruckOf(const Collider2D& collider) {
  const Rigidbody2D* body = collider.attachedRigidbody();
  Vehicle* truck = body ? body->gameObject().GetComponent<Vehicle>() : nullptr;
  // Only the player's registered truck pays; any other drivetrain (a helper) passes free.
  return truck && truck == GamePlay::GetObject<Vehicle>() ? truck : nullptr;
}

void TerminalStation::OnTriggerEnter2D(Collider2D& other) {
  if (!armed_) return;
  const Vehicle* truck = TruckOf(other);
  if (!truck) return;
  armed_ = false;
  const bool fine = IsFine(truck->VehicleSpeed);
  // The amount is passed negated: a speed of 3.4 gives -50, 3.5 gives -600.
  GameData::SetCash(-ChargeFor(truck->VehicleSpeed));
  if (fine)
    StartRoutine(ShowTicket());
  else
    GameObject::Destroy(this);
}

Routine TerminalStation::ShowTicket() {
  Template& ticket = co_await WhenPresent<Template>(ticket_, kTicket);
  ticket.Instantiate(nullptr);
  GameObject::Destroy(this);
}

}  // namespace hr
