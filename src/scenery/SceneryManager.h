#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class Scenery;
class Template;

// Turns the committed route into a drive when the "Route" scene opens: one road section per
// map link in a straight line, in driving order, the finish at the end, and one region backdrop
// at a time. Once a second it checks which section the truck is in; entering a section of
// another region fades the backdrop over to that region's, entering one of the same region may
// spawn the backdrop's passing event.
//
// Route geometry, in world units along x, N the number of links: section n at
// (5 + 120 n, -1, 0), the finish at (5 + 120 N, 0, 0); a truck at x is in section
// floor((x - 5) / 120), clamped to 0 .. N - 1.
class SceneryManager : public Component {
  HR_COMPONENT(SceneryManager)

 public:
  std::vector<Template*> TrackList;    // section templates by section id (0 Plain … 5 Mud)
  std::vector<Template*> SceneryList;  // backdrop templates by scenery id (0 fields … 3 coast)
  Ref<GameObject> FinishTransform;     // moved to the end of the route
  Ref<GameObject> VehicleTransform;    // the registered truck's root, found at start
  int32_t SectionID = 0;  // section of the last change
  int32_t TempID = 0;     // section of the last check, clamped
  int32_t SceneryID = 0;  // backdrop shown
  float WaitTime = 1;     // seconds between checks
  Ref<Scenery> _scenery;  // the backdrop shown

  static constexpr float kFirstX = 5;
  static constexpr float kSectionLength = 120;
  static constexpr float kSectionY = -1;

  // What entering a section does to the backdrop.
  enum class Change { None, Event, Swap };

  static Vector3 SectionPosition(int32_t n);
  static Vector3 FinishPosition(int32_t count);
  // Section of a truck at x on a route of `count` sections (0 for an empty route).
  static int32_t SectionAt(float x, int32_t count);
  // The change on finding the truck in `section` after the last change at `lastSection`, with
  // backdrop `shown` on screen and the route's scenery ids in driving order.
  static Change ChangeFor(int32_t section, int32_t lastSection, int32_t shown,
                          const std::vector<int32_t>& sceneryList);

  void Start() override;

  // One periodic check (also a bound operation, so tests and scripts need not wait a second).
  void Check();

 private:
  void Lay();
  void Show(int32_t sceneryID);
  void FindVehicle();
  Routine Watch();
};

}  // namespace hr
