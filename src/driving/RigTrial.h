#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace hr {

class GameObject;

// One rig on the road, for tuning: a truck template (with a trailer template coupled behind it
// when one is named) loaded with boxes of its heaviest planned load, driven through its own
// Vehicle operations over a generated steep section. A developer tool: it builds its own world
// in the current (fresh, seeded) engine and steps it with a fixed frame time.
class RigTrial {
 public:
  struct Case {
    int32_t vehicle = 0;
    int32_t trailer = 0;     // 0: the truck alone
    bool upgraded = false;   // engine, wheels and chassis at their top stage, all-wheel drive
  };

  // Distances in world units, times in seconds, angles in degrees; -1 where a phase never ended.
  struct Figures {
    float steepestUp = 0;       // steepest uphill piece of the section
    float steepestDown = 0;     // steepest downhill piece (a positive angle)
    float payload = 0;          // kg of boxes on the beds
    float climbSeconds = -1;    // gear 1 over the whole steep section
    float topGearSpeed = 0;     // the top gear's target rim speed (gear + 0.4)
    float topSpeed = 0;         // body speed when the brakes went on downhill
    float stopDistance = -1;    // full braking from there to standstill
    float slideAfterStop = 0;   // moved in 5 s standing braked
    float levelSpeed = 0;       // body speed when the brakes went on, on the flat start
    float levelDecel = -1;      // mean deceleration from there to standstill (v² / 2d), units/s²
    float parkSlideDown = 0;    // moved in 10 s parked facing down the steepest downhill
    float parkSlideUp = 0;      // moved in 10 s parked facing up the steepest uphill
    float brakingHitch = 0;     // largest |trailer − truck| rotation from full braking to standstill
    float largestHitch = 0;     // the same over every phase (climb, braking, parking, reverse)
    float largestTilt = 0;      // |truck rotation| over every phase
    float reverseTopSpeed = 0;  // fastest body speed in 8 s of reverse
    bool finite = true;         // no position ever turned NaN or infinite
    int32_t boxesLost = 0;      // boxes that left the rig

    // The rules a tuned rig meets: climbs, reaches 80% of its top gear's speed on the 40-unit
    // run-up, stops within 12 units and stays, slows at 2-7 units/s² on the level (felt, not
    // abrupt), holds parked, never flips (60°), never
    // jackknifes (60°), reverses at about its commanded speed, keeps its load.
    std::string Faults() const;
  };

  // The engine seed the tuning runs use: its steep section reaches the kind's steepest slopes
  // (8.2° up and down over a wheelbase) both ways.
  static constexpr uint64_t kSeed = 34;

  // Every truck alone and with each trailer whose coupler fits (the catalogue's pairs).
  static std::vector<Case> Matrix();
  static Figures Run(const Case& c);

  // A rig assembled as on the road (a hidden vehicle holder, the truck's start position at `at`,
  // tilted `degrees`, shown: the coupling point makes the trailer), with boxes of the planned
  // loads on its beds unless `boxes` is false; answers the holder, which stays published
  // (benchmarks, cargo rides).
  static GameObject* Assemble(const Case& c, Vector3 at, float degrees, bool boxes = true);
};

}  // namespace hr
