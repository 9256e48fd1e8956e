#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "platform/core/Ref.h"

namespace hr {

class AudioSource;
class Component;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class SliderJoint2D;
class VehicleManager;

// The motor rules shared by the truck's equipment (loader arm, hook lift, tipping bodies): a
// non-zero input runs each powered hinge at input × its factor (degrees per second) and frees its
// part; input 0 stops it and welds the part where it is. Every release adds welds (two releases
// leave two); the next movement removes all of them. Maximum torques stay as the scene set them.
class EquipmentMotor {
 public:
  // One powered hinge of an operation: its speed per unit of input and what its part is welded
  // to when stopped (none: not welded).
  struct Part {
    HingeJoint2D* hinge;
    float factor;          // degrees per second per unit of input
    Rigidbody2D* weldTo;
  };
  static constexpr float kOutriggerSpeed = 0.2f;  // units per second

  // Runs or stops `parts` by `input`; the sound plays while they move.
  static void Operate(std::initializer_list<Part> parts, float input, AudioSource* sound);
  // The outrigger sliders' speed for a brake state: out on the parking brake, in otherwise.
  static float OutriggerSpeed(int32_t brakeState);
  static void SetSpeed(SliderJoint2D* slider, float unitsPerSecond);
  // Both outrigger sliders at OutriggerSpeed(brakeState).
  static void Outriggers(SliderJoint2D* a, SliderJoint2D* b, int32_t brakeState);
  // Subscribes `owner` to the registered truck's brake changes (never removed; not called once
  // the owner is destroyed). Without a registered truck nothing listens.
  static void ListenToBrakes(const Component& owner, std::function<void(int32_t)> listener);
  // The body of the object's parent (the nearest above it), or none.
  static Rigidbody2D* ParentBody(const HingeJoint2D* hinge);
  // The body on the hinge's own object (or the nearest above), or none.
  static Rigidbody2D* OwnBody(const HingeJoint2D* hinge);
  // Removes every weld on the object.
  static void Unweld(GameObject& part);
  // Welds the object's body to `to` where both are now.
  static void Weld(GameObject& part, Rigidbody2D& to);
  static void Sound(AudioSource* sound, bool on);
  // Shows an operator panel of the vehicle manager.
  static void Show(const Ref<GameObject>& panel);
};

}  // namespace hr
