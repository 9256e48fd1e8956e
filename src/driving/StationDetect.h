#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

class Collider2D;
class Vehicle;

// The truck's service-station detector: a trigger on the truck's body or on a child of it (the
// road rigs carry it on their child "Detector"). While it overlaps a trigger area tagged
// "Respawn" (a roadside station) it checks every 0.4 s of engine clock and, once the truck rolls
// slower than 0.6 units/s, shows the cab's service button; the button then stays until the area is
// left, even if the truck moves off faster. Leaving the area hides it. Every enabling (each new
// driving scene) starts outside. Hooks come from its own collider only, so it belongs on an object
// of its own when the truck's body object has other colliders.
class StationDetect : public Component {
  HR_COMPONENT(StationDetect)

 public:
  Ref<Vehicle> _vehicle;     // the truck, found on this object or above at start
  float TriggerTime = 0;     // engine clock of the next check
  bool IsStation = false;    // inside a service-station area
  bool IsButton = false;     // the service button is shown for this stop

  static constexpr float kStopSpeed = 0.6f;     // rim speed, units/s
  static constexpr float kCheckSeconds = 0.4f;
  static constexpr const char* kAreaTag = "Respawn";

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  // A check offers the button: inside, not shown yet, slower than kStopSpeed.
  static bool Offers(bool inside, bool shown, float speed) { return inside && !shown && speed < kStopSpeed; }
  static bool IsServiceArea(const Collider2D& area);

 private:
  void ShowButton(bool shown);
};

}  // namespace hr
