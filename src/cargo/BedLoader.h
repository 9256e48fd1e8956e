#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hr {

class GameObject;
class LoadBed;
class Template;

// Loads a rig by hand for trials and benchmarks: units of a cargo template set down on a bed
// side by side and in layers, each released loose under the vehicle holder a few centimetres
// above the deck (or the unit below), so the bed's area takes them as it takes a loader's.
// A developer tool: nothing in play uses it.
class BedLoader {
 public:
  static constexpr float kGap = 0.05f;   // units between neighbours and above what a unit falls on

  // Footprint of a unit along and across a bed: the bounds of its solid box and circle colliders
  // (triggers such as lifting eyes left out), units, and where the bounds' middle lies from the
  // unit's origin.
  struct Size {
    float length = 0;
    float height = 0;
    Vector2 middle;
  };
  static Size UnitSize(const Template& unit);

  // Units the bed takes: as many as fit side by side in its area, one layer on the deck and more
  // while a layer's middle stays inside the area, and no more than its planned load's worth of
  // the unit's mass.
  static int Capacity(const LoadBed& bed, const Template& unit);

  // Sets down min(count, Capacity) units on the bed, filling each layer from the rear (−x) first;
  // answers them in that order. Needs the vehicle holder published (VehicleManager::Holder()).
  static std::vector<GameObject*> Drop(const LoadBed& bed, const Template& unit, int count);
};

}  // namespace hr
