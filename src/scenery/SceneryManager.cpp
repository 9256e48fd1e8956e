/*
 * Start lays out the whole road from the route lists in GamePlay, shows the first backdrop and
 * begins the periodic Check. Check turns the truck's x into a section with SectionAt, lets
 * ChangeFor decide what that means, and then spawns an event or swaps backdrops. SectionID,
 * SceneryID and _scenery carry the state from one check to the next. The static functions hold the
 * geometry and the decisions without touching that state.
 */
#include "scenery/SceneryManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/scene/Template.h"
#include "scenery/Scenery.h"
#include "state/GamePlay.h"

namespace hr {

namespace {
// The truck's drivetrain type, found by name: scenery sits below the driving code.
constexpr const char* kVehicleType = "Vehicle";
}  // namespace

HR_REGISTER_COMPONENT(SceneryManager, Component) {
  t.Field("TrackList", &SceneryManager::TrackList);
  t.Field("SceneryList", &SceneryManager::SceneryList);
  t.Field("FinishTransform", &SceneryManager::FinishTransform);
  t.Field("VehicleTransform", &SceneryManager::VehicleTransform);
  t.Field("SectionID", &SceneryManager::SectionID);
  t.Field("TempID", &SceneryManager::TempID);
  t.Field("SceneryID", &SceneryManager::SceneryID);
  t.Field("WaitTime", &SceneryManager::WaitTime);
  t.Field("_scenery", &SceneryManager::_scenery);
  t.Op("Check", &SceneryManager::Check);
}

Vector3 SceneryManager::SectionPosition(int32_t n) { return {kFirstX + kSectionLength * n, kSectionY, 0}; }

Vector3 SceneryManager::FinishPosition(int32_t count) { return {kFirstX + kSectionLength * count, 0, 0}; }

// At x = 250 the quotient is 245 / 120 = 2.04, so section 2. The limits are compared as floats
// before the cast, since converting a float outside the integer's range is undefined.
int32_t SceneryManager::SectionAt(float x, int32_t count) {
  const float t = std::floor((x - kFirstX) / kSectionLength);
  if (!(t > 0) || count <= 0) return 0;  // also NaN
  return t >= count - 1 ? count - 1 : static_cast<int32_t>(t);
}

// With sceneries {0, 0, 2} and 0 shown, moving from section 0 to 1 gives Event and from 1 to 2
// gives Swap. An empty list gives None for any section, which keeps the indexing below within
// bounds.
SceneryManager::Change SceneryManager::ChangeFor(int32_t section, int32_t lastSection, int32_t shown,
                                                 const std::vector<int32_t>& sceneryList) {
  if (section == lastSection || section < 0 || section >= static_cast<int32_t>(sceneryList.size()))
    return Change::None;
  return sceneryList[section] == shown ? Change::Event : Change::Swap;
}

void SceneryManager::Start() {
  Lay();
  StartRoutine(Watch());
}

void SceneryManager::Lay() {
  // Entry 0 becomes the first section driven; the map wrote the destination first.
  std::reverse(GamePlay::TrackList.begin(), GamePlay::TrackList.end());
  std::reverse(GamePlay::SceneryList.begin(), GamePlay::SceneryList.end());
  const auto count = static_cast<int32_t>(GamePlay::TrackList.size());
  if (count == 0) Log::Error("SceneryManager: no route is committed; the road has no sections");
  if (GameObject* finish = FinishTransform.get()) finish->transform().SetPosition(FinishPosition(count));
  for (int32_t n = 0; n < count; ++n) {
    const int32_t id = GamePlay::TrackList[n];
    Template* section = id >= 0 && id < static_cast<int32_t>(TrackList.size()) ? TrackList[id] : nullptr;
    if (!section) {
      Log::Error("SceneryManager: no section template for section id " + std::to_string(id));
      // A skipped section leaves a gap, but the later ones keep their places because the position
      // comes from n.
      continue;
    }
    if (GameObject* o = section->Instantiate(nullptr)) o->transform().SetPositionAndRotation(SectionPosition(n), 0);
  }
  // SectionID stays as it was, normally 0, so a truck standing in section 0 causes no change at
  // the first check.
  if (!GamePlay::SceneryList.empty()) {
    SceneryID = GamePlay::SceneryList[0];
    Show(SceneryID);
  }
  FindVehicle();
}

void SceneryManager::FindVehicle() {
  if (auto* vehicle = dynamic_cast<Component*>(GamePlay::FindObjectByTypeName(kVehicleType)))
    VehicleTransform = &vehicle->gameObject();
}

void SceneryManager::Show(int32_t sceneryID) {
  Template* backdrop =
      sceneryID >= 0 && sceneryID < static_cast<int32_t>(SceneryList.size()) ? SceneryList[sceneryID] : nullptr;
  if (!backdrop) {
    Log::Error("SceneryManager: no backdrop template for scenery id " + std::to_string(sceneryID));
    // Clearing the reference keeps later checks from sending events or a second fade to the
    // outgoing backdrop.
    _scenery = nullptr;
    return;
  }
  GameObject* o = backdrop->Instantiate(&gameObject());
  _scenery = o ? o->GetComponent<Scenery>() : nullptr;
}

void SceneryManager::Check() {
  if (!VehicleTransform) FindVehicle();  // a truck still being made is looked for again
  GameObject* vehicle = VehicleTransform.get();
  if (!vehicle) return;
  const int32_t t = SectionAt(vehicle->transform().position().x, static_cast<int32_t>(GamePlay::SceneryList.size()));
  TempID = t;
  const Change change = ChangeFor(t, SectionID, SceneryID, GamePlay::SceneryList);
  if (change == Change::None) return;
  // Stored for an event as well as a swap, so one entry acts once, while driving back into the
  // previous section counts as a new change.
  SectionID = t;
  if (change == Change::Event) {
    if (Scenery* shown = _scenery.get()) shown->CreateEvent();
    return;
  }
  SceneryID = GamePlay::SceneryList[t];
  // The old backdrop must be told to fade before Show replaces _scenery, the reference used to
  // reach it.
  if (Scenery* shown = _scenery.get()) shown->Fade();
  Show(SceneryID);
}

Routine SceneryManager::Watch() {
  for (;;) {
    Check();
    co_await WaitSeconds{WaitTime};
  }
}

}  // namespace hr
