#pragma once
#include <cstdint>

#include "platform/scene/Reflect.h"

namespace hr {

class Collider2D;
class Routine;
class Template;
class Vehicle;

// A toll gate: a trigger across the road. When the truck's body enters it (a collider that
// belongs to the body of the object carrying the registered Vehicle; trailer, wheel and cargo
// colliders and other drivetrains do not count) it charges once, without a balance check: the toll at up to 3.4 units/s, above that
// the fine, and then the "Ticket" template is shown. A charge disarms the gate at once, so a body
// with several colliders, two entries in one step, reversing back through it or a ticket template
// that never arrives charge no more; the component removes itself once done.
class TerminalStation : public Component {
  HR_COMPONENT(TerminalStation)

 public:
  static constexpr float kFineSpeed = 3.4f;  // rim speed, units/s, above which the fine is due
  static constexpr int32_t kToll = 50;
  static constexpr int32_t kFine = 600;
  static constexpr const char* kTicket = "Ticket";

  void OnTriggerEnter2D(Collider2D& other) override;

  // What passing at `speed` costs, and whether that is the fine.
  static bool IsFine(float speed) { return speed > kFineSpeed; }
  static int32_t ChargeFor(float speed) { return IsFine(speed) ? kFine : kToll; }
  // The registered truck when the collider belongs to its body (none for any other collider).
  static Vehicle* TruckOf(const Collider2D& collider);
  bool armed() const { return armed_; }

 private:
  Routine ShowTicket();

  bool armed_ = true;
  Template* ticket_ = nullptr;  // the ticket template once looked up
};

}  // namespace hr
