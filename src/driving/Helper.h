#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Reflect.h"

namespace hr {

class AudioSource;
class HelperWheel;
class HingeJoint2D;
class SpriteRenderer;

// The tow truck, on the root body of the template "Hepler". Created ahead of the player's truck by
// HelperManager, it backs up until its crane tip is less than 2 units from the truck's root,
// hooks on there with a hinge joint and pulls forward; sent away it unhooks and drives off, and
// once more than 20 units away it removes itself. Published in the registry as `Helper` from its
// start until it is destroyed. Distances in world units, speeds rim speeds in units per second.
class Helper : public Component {
  HR_COMPONENT(Helper)

 public:
  // Wheel commands: torque (the wheels' command units) and rim speed.
  static constexpr float kComeTorque = 40, kComeSpeed = -2;
  static constexpr float kTowTorque = 80, kTowSpeed = 2;
  static constexpr float kLeaveTorque = 40, kLeaveSpeed = 10;
  static constexpr float kHookDistance = 2;    // crane tip to truck, below which it hooks on
  static constexpr float kRemoveDistance = 20;  // released beyond it: removed; engine silent there
  static constexpr float kTickSeconds = 0.4f;
  static constexpr float kPitch = 1.4f, kTowPitch = 1.6f;
  static constexpr float kPitchKeep = 0.995328f, kPitchTake = 0.004672f;  // per frame

  Ref<GameObject> CraneTransform;    // the crane's tip, where the cable leaves
  Ref<GameObject> CouplerTransform;  // the hook at the cable's lower end
  Ref<SpriteRenderer> CouplerImage;  // the cable, drawn with an adjustable size
  std::vector<Ref<HelperWheel>> WheelList;
  Ref<AudioSource> BeepSound;
  Ref<GameObject> VehicleTransform;  // the player's truck, taken from the registry at start
  Ref<AudioSource> EngineSound;      // the own engine loop, found on the root at start
  Vector2 CouplerSize;               // the cable's drawn size at start; its width stays
  float TriggerTime = 0;             // engine clock of the next tick
  float PitchValue = 0;
  float PitchCount = 0;              // pitch the engine is heading for
  float VolumeValue = 0;
  bool IsExecute = true;             // on duty: coming or towing
  bool IsCoupled = false;            // hooked to the player's truck

  // Engine pitch one frame on, heading for `target`.
  static float NextPitch(float pitch, float target) { return pitch * kPitchKeep + target * kPitchTake; }
  // Engine volume at `distance` from the truck: 1 there, silent from 20 on.
  static float VolumeFor(float distance);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // True: come (or come back); false: unhook if hooked and drive off.
  void Help(bool isHelper);
  // The 0.4 s tick: removal when released and far, hooking on when close, engine volume.
  void Tick();
  // Crane tip to the player's truck (infinite without a truck).
  float Distance() const;

 private:
  void Motor(float torque, float speed);
  void Couple();
  void Uncouple();
  void StretchCable();
  void Beep();

  Ref<HingeJoint2D> hitch_;  // the joint added on hooking
  Vector3 hookRest_;         // the hook's local position before it hooked on
};

}  // namespace hr
