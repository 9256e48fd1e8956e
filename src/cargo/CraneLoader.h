#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

namespace hr {

class AudioSource;
class Cargo;
class Collider2D;
class FixedJoint2D;
class HingeJoint2D;
class Rigidbody2D;
class SliderJoint2D;
class Sprite;
class SpriteRenderer;

// An overhead yard crane: a trolley on a motorised slider, a hoist on a second slider under it
// and a grab on a motorised hinge. A drive runs its motor while its control is held (input not
// 0) and locks the moved body in place when the control is let go. Coupler() welds every cargo
// item in the grab's catch area to the grab (status 1, under the vehicle holder) or lets the
// held items go (status 0). Each item is welded once however many of its colliders are caught;
// colliders of objects without Cargo are left alone.
class CraneLoader : public Component {
  HR_COMPONENT(CraneLoader)

 public:
  // Motor speed per unit of input: units/s for the sliders, degrees/s for the grab's hinge.
  static constexpr float kHorizontalSpeed = 1.0f;
  static constexpr float kVerticalSpeed = 0.8f;
  static constexpr float kGripSpeed = 16.0f;

  Ref<SliderJoint2D> HorizontalSlider;
  Ref<SliderJoint2D> VerticalSlider;
  Ref<HingeJoint2D> GripJoint;
  Ref<Rigidbody2D> HorizontalRb;
  Ref<Rigidbody2D> VerticalRb;
  Ref<Rigidbody2D> GripRb;
  Ref<AudioSource> HorizontalSound;
  Ref<AudioSource> VerticalSound;
  Ref<AudioSource> GripSound;
  Ref<AudioSource> CouledSound;
  Sprite* GripOn = nullptr;
  Sprite* GripOff = nullptr;
  Ref<SpriteRenderer> GripRenderer;
  Ref<Collider2D> CheckCollider;  // the grab's catch area
  ContactFilter2D CheckFilter;
  std::vector<Collider2D*> ColliderList;  // the last catch query, reused
  bool IsCoupled = false;

  // Drives; 0 is the control let go.
  void Horizontal(float _value);
  void Vertical(float _value);
  void Grip(float _value);
  // Couples what is in the catch area, or releases what is held.
  void Coupler();

  // Items welded to the grab now, in the order they were caught.
  int heldCount() const { return static_cast<int>(held_.size()); }
  Cargo* held(int i) const;

 private:
  struct Held {
    Ref<Cargo> item;
    Ref<FixedJoint2D> weld;
  };
  void Couple();
  void Release();
  bool Holds(const Cargo& item) const;
  void ShowGrip(bool coupled);

  std::vector<Held> held_;
};

}  // namespace hr
