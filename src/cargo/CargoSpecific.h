#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Reflect.h"

namespace hr {

class AudioSource;
class HingeJoint2D;
class ParticleSystem;
class Rigidbody2D;

// A self-propelled cargo unit (a machine on wheels), driven by the player onto the truck in the
// loading yard and off it in the unloading yard. At most one exists; it is published in the
// object registry from its first switching on in a yard or on the road until its bookkeeping
// destroys it. It is booked as Cargo is (statuses 0 loose, 3 on a PlatformSpecific, 5 counted),
// withdrawing from the registry before it is destroyed.
//
// Each switching on: a unit seen before puts its listed parts back at their recorded local
// positions; a new one (in a scene above the map) moves to SpawnPosition, records those
// positions and publishes itself. Then the engine sound stops on the road and idles elsewhere,
// and the wheels lock (Motor(0)).
class CargoSpecific : public Component {
  HR_COMPONENT(CargoSpecific)

 public:
  static constexpr float kDrivePitch = 1.2f;
  static constexpr float kIdlePitch = 0.8f;

  int32_t StatusID = 0;
  float SpeedRatio = 0;  // wheel motor degrees per second per unit of drive input
  Vector3 SpawnPosition;  // world, where the loading yard places it
  Ref<ParticleSystem> SmokeParticles;
  Ref<AudioSource> MotorSound;
  std::vector<Ref<HingeJoint2D>> WheelList;  // index for index with WheelRb
  std::vector<Ref<Rigidbody2D>> WheelRb;
  std::vector<Ref<GameObject>> RepositionList;  // parts put back after each change of parent
  std::vector<Vector3> PositionList;            // their local positions, recorded once
  bool IsStart = false;   // switched on in a play scene before
  bool IsExport = false;  // counted out of the export yard

  // Drive input: wheels run at SpeedRatio × input; 0 stops them and freezes their rotation.
  void Motor(float _value);
  // Puts the listed parts back at their recorded local positions.
  void Reposition();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FirstStart();
};

}  // namespace hr
