#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

namespace hr {

class AudioSource;
class HingeJoint2D;
class SliderJoint2D;
class SpriteRenderer;

// A wheeled gantry with two cable hoists, A and B. Each hoist is a hook body on a slider whose
// translation grows as the hook goes down; the hook's object sits under the cable's top, so its
// local depth there is the cable length, and the translation is that length − kSlack. The cable
// pictures (sliced or tiled) are stretched to the lengths every frame.
//
// Released hoists hang on their upper translation limit (the motors have no force): a hook
// pushed up (a load set down) shortens its cable, and every 0.4 s the limit follows it up, so
// nothing drops back. Driving down reopens the limit to kMaxTranslation; driving up keeps it.
// The grab point CheckTransform couples one item by its "Coupler"-tagged eye: welded to the body
// of CheckTransform's parent, held (StatusID 1) under the vehicle holder until released (0).
class MovableLoader : public Component {
  HR_COMPONENT(MovableLoader)

 public:
  static constexpr float kWheelSpeed = 60;        // deg/s per unit of input
  static constexpr float kLiftSpeed = 0.4f;       // units/s per unit of input
  static constexpr float kLowerForce = 80;        // command units, driving down
  static constexpr float kRaiseForce = 100;       // command units, driving up
  static constexpr float kMaxTranslation = 4.4f;  // units: upper limit while driving down
  static constexpr float kSlack = 1.8f;           // units: cable length at translation 0
  static constexpr float kShortenTolerance = 0.1f;  // units a limit may lag the cable
  static constexpr float kCheckSeconds = 0.4f;

  Ref<HingeJoint2D> WheelA, WheelB;
  Ref<SliderJoint2D> LiftA, LiftB;
  Ref<GameObject> CouplerA, CouplerB;
  Ref<SpriteRenderer> CableA, CableB;
  Ref<AudioSource> WheelSound, LiftSound, CouledSound;
  Ref<GameObject> CheckTransform;
  // N of hoist force per command unit: the hoists' forces above are small numbers, and the
  // scene sizes them to its hooks and the heaviest container (a kilogram world).
  float ForceScale = 1;
  std::vector<Ref<GameObject>> CargoList;  // held items, last in first out; at most one
  JointTranslationLimits2D LimitsA, LimitsB;
  Vector2 SizeA, SizeB;  // drawn cable sizes, units
  float TriggerTime = 0;  // engine clock, s: next limit check
  float LimitA = 0, LimitB = 0;  // upper limits last computed from the cables, units
  bool IsCoupled = false;
  bool isLift = false;

  // Drive: both wheels at v × kWheelSpeed deg/s (positive rolls toward +x); 0 stops them.
  void Wheel(float _value);
  // Both hoists: positive lowers the hooks (kLowerForce × ForceScale N), negative raises them
  // (kRaiseForce × ForceScale N), 0 holds them where they are.
  void Lift(float _value);
  // Couples the item whose eye is at the grab point, or releases the held one.
  void Coupler();

  // The limit check's rule: the upper limit after a check, given the current one and the cable
  // length (units). Lowered to length − kSlack when it lags by more than kShortenTolerance; never
  // raised.
  static float CheckedUpper(float upper, float cableLength);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Hoist {
    SliderJoint2D* lift;
    GameObject* coupler;
    JointTranslationLimits2D& limits;
    float& limit;
  };
  Hoist HoistA() { return {LiftA.get(), CouplerA.get(), LimitsA, LimitA}; }
  Hoist HoistB() { return {LiftB.get(), CouplerB.get(), LimitsB, LimitB}; }
  static float CableLength(const GameObject* coupler);
  static void FitCable(SpriteRenderer* cable, Vector2& size, const GameObject* coupler);
  static void CheckLimit(Hoist h);
  static void Drive(Hoist h, float speed, float force);
  static void Hold(Hoist h);
  void Couple();
  void Release();
};

}  // namespace hr
