// The rig matrix: every truck alone and with every trailer that fits it, stock and fully
// upgraded, loaded with boxes of its heaviest planned load, on a generated steep section:
// gear 1 over the whole section, full braking from top speed on its steepest downhill, parking
// on its steepest slopes and reverse. Prints one row of figures per rig and its faults.
//
// Usage: rig_matrix [VEHICLE [TRAILER]]   (no arguments: the whole matrix)
#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "driving/RigTrial.h"

int main(int argc, char** argv) {
  using hr::RigTrial;
  const int onlyVehicle = argc > 1 ? std::atoi(argv[1]) : -1;
  const int onlyTrailer = argc > 2 ? std::atoi(argv[2]) : -1;
  std::printf("%-4s %-3s %-5s %6s %5s %5s %7s %6s %6s %6s %6s %6s %6s %6s %7s %6s %6s  %s\n", "veh", "trl", "stage", "load",
              "up°", "down°", "climb s", "top", "stop", "lvl", "dec", "slide", "parkD", "parkU", "brakeH°", "hitch°", "tilt°",
              "faults");
  int faulty = 0;
  for (const RigTrial::Case& c : RigTrial::Matrix()) {
    if (onlyVehicle >= 0 && c.vehicle != onlyVehicle) continue;
    if (onlyTrailer >= 0 && c.trailer != onlyTrailer) continue;
    hr::Log::SetEcho(false);
    hr::EngineConfig config;
    config.headless = true;
    config.seed = RigTrial::kSeed;
    config.seeded = true;
    hr::Engine::Reset(config);
    const RigTrial::Figures f = RigTrial::Run(c);
    const std::string faults = f.Faults();
    faulty += !faults.empty();
    std::printf("%-4d %-3d %-5s %6.0f %5.1f %5.1f %7.1f %6.2f %6.2f %6.2f %6.2f %6.3f %6.3f %6.3f %7.1f %6.1f %6.1f  %s\n", c.vehicle,
                c.trailer, c.upgraded ? "full" : "stock", f.payload, f.steepestUp, f.steepestDown, f.climbSeconds,
                f.topSpeed, f.stopDistance, f.levelSpeed, f.levelDecel, f.slideAfterStop, f.parkSlideDown, f.parkSlideUp, f.brakingHitch, f.largestHitch,
                f.largestTilt, faults.empty() ? "-" : faults.c_str());
    std::fflush(stdout);
  }
  std::printf("%d rigs with faults\n", faulty);
  return faulty == 0 ? 0 : 1;
}
