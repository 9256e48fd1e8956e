/*
 * Each drive input sets a motor speed, a body constraint and a looping sound together, so input 0
 * stops the motor and locks the body in one call. Coupling works on held_, which pairs each caught
 * item with the weld made for it: Couple fills the list, Release empties it, and IsCoupled decides
 * which of them the next Coupler press runs.
 */
#include "cargo/CraneLoader.h"

#include <algorithm>

#include "cargo/Cargo.h"
#include "driving/VehicleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace hr {

HR_REGISTER_COMPONENT(CraneLoader, Component) {
  t.Field("HorizontalSlider", &CraneLoader::HorizontalSlider);
  t.Field("VerticalSlider", &CraneLoader::VerticalSlider);
  t.Field("GripJoint", &CraneLoader::GripJoint);
  t.Field("HorizontalRb", &CraneLoader::HorizontalRb);
  t.Field("VerticalRb", &CraneLoader::VerticalRb);
  t.Field("GripRb", &CraneLoader::GripRb);
  t.Field("HorizontalSound", &CraneLoader::HorizontalSound);
  t.Field("VerticalSound", &CraneLoader::VerticalSound);
  t.Field("GripSound", &CraneLoader::GripSound);
  t.Field("CouledSound", &CraneLoader::CouledSound);
  t.Field("GripOn", &CraneLoader::GripOn);
  t.Field("GripOff", &CraneLoader::GripOff);
  t.Field("GripRenderer", &CraneLoader::GripRenderer);
  t.Field("CheckCollider", &CraneLoader::CheckCollider);
  t.Field("CheckFilter", &CraneLoader::CheckFilter);
  t.Field("IsCoupled", &CraneLoader::IsCoupled);
  t.Op("Horizontal", &CraneLoader::Horizontal);
  t.Op("Vertical", &CraneLoader::Vertical);
  t.Op("Grip", &CraneLoader::Grip);
  t.Op("Coupler", &CraneLoader::Coupler);
}

namespace {

// Sets the motor speed and keeps the joint's maximum force or torque.
template <class Joint>
void SetSpeed(Joint* joint, float speed) {
  // The motor is a local copy here, so a new speed reaches the joint only through SetMotor.
  if (!joint) return;
  JointMotor2D m = joint->motor();
  m.MotorSpeed = speed;
  joint->SetMotor(m);
}

void Constrain(Rigidbody2D* body, int32_t constraints) {
  if (body) body->SetConstraints(constraints);
}

// Plays while driven, stops when let go.
void Sound(AudioSource* source, bool on) {
  if (source) source->PlayWhile(on);
}

// The coupling's clank, from its start on every coupling and release.
void Clank(AudioSource* source) {
  if (!source) return;
  source->Stop();
  source->Play();
}

// The item a caught collider belongs to: the Cargo on its body's object.
Cargo* ItemOf(const Collider2D& collider) {
  Rigidbody2D* body = collider.attachedRigidbody();
  return body ? body->gameObject().GetComponent<Cargo>() : nullptr;
}

}  // namespace

void CraneLoader::Horizontal(float _value) {
  SetSpeed(HorizontalSlider.get(), _value * kHorizontalSpeed);
  // The trolley has to be free along x while driven, or the motor would push against a frozen
  // body. Rotation stays frozen either way.
  Constrain(HorizontalRb.get(), _value != 0 ? kFreezeRotation : kFreezePositionX + kFreezeRotation);
  Sound(HorizontalSound.get(), _value != 0);
}

void CraneLoader::Vertical(float _value) {
  // Input 0.5 gives 0.5 × 0.8 = 0.4 units/s; a negative input reverses the hoist.
  SetSpeed(VerticalSlider.get(), _value * kVerticalSpeed);
  Constrain(VerticalRb.get(), _value != 0 ? kFreezeRotation : kFreezePositionY + kFreezeRotation);
  Sound(VerticalSound.get(), _value != 0);
}

void CraneLoader::Grip(float _value) {
  SetSpeed(GripJoint.get(), _value * kGripSpeed);
  // The grab has to turn, so unlike the slider bodies its rotation is unlocked while driven and
  // frozen at rest.
  Constrain(GripRb.get(), _value != 0 ? kConstraintsNone : kFreezeRotation);
  Sound(GripSound.get(), _value != 0);
}

void CraneLoader::Coupler() {
  if (IsCoupled) Release();
  else Couple();
}

// at() throws on an index outside the list; a negative i becomes a huge size_t and throws too.
Cargo* CraneLoader::held(int i) const { return held_.at(static_cast<size_t>(i)).item.get(); }

bool CraneLoader::Holds(const Cargo& item) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.item.get() == &item; });
}

void CraneLoader::Couple() {
  Collider2D* area = CheckCollider.get();
  Rigidbody2D* grab = GripRb.get();
  if (!area || !grab) return;
  Physics2D::OverlapCollider(*area, CheckFilter, ColliderList);
  for (Collider2D* collider : ColliderList) {
    Cargo* item = ItemOf(*collider);
    if (!item || Holds(*item)) continue;  // not cargo, or another collider of a caught item
    auto* weld = item->gameObject().AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(grab);
    item->StatusID = Cargo::kYardHeld;
    item->gameObject().SetParent(VehicleManager::Holder());
    // Recording the item inside the loop lets Holds() reject its remaining colliders: an item
    // caught by three colliders is welded at the first and skipped at the other two.
    held_.push_back({Ref<Cargo>(item), Ref<FixedJoint2D>(weld)});
  }
  // An empty catch stays silent and uncoupled, so the next press tries again.
  if (held_.empty()) return;
  Clank(CouledSound.get());
  ShowGrip(true);
  IsCoupled = true;
}

// Weld and item are checked separately, so one that is gone does not keep the other from being
// undone.
void CraneLoader::Release() {
  for (Held& h : held_) {
    if (FixedJoint2D* weld = h.weld.get()) GameObject::Destroy(weld);
    if (Cargo* item = h.item.get()) item->StatusID = Cargo::kLoose;
  }
  held_.clear();
  Clank(CouledSound.get());
  ShowGrip(false);
  IsCoupled = false;
}

void CraneLoader::ShowGrip(bool coupled) {
  if (SpriteRenderer* r = GripRenderer.get()) r->sprite = coupled ? GripOn : GripOff;
}

}  // namespace hr
