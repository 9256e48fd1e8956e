/*
 * Toggles one hook between empty and loaded, keeping no state of its own: the caller owns the held
 * list and the isCoupled flag and must pass the same pair on each press. Press calls Operate,
 * which runs Release or Couple by that flag, and Couple gets its candidate from ItemAt.
 */
#include "cargo/EquipmentHook.h"

#include "cargo/Cargo.h"
#include "cargo/EquipmentMotor.h"
#include "cargo/Platform.h"
#include "driving/VehicleManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace hr {

bool EquipmentHook::Operate(GameObject& hook, GameObject& equipment, std::vector<Ref<Cargo>>& held, bool& isCoupled) {
  // A release counts as an action even if the held list turns out empty, so the flag cannot stay
  // stuck on.
  if (isCoupled) {
    Release(hook, held);
    isCoupled = false;
    return true;
  }
  isCoupled = Couple(hook, equipment, held);
  return isCoupled;
}

void EquipmentHook::Press(const Ref<GameObject>& hook, GameObject& equipment, std::vector<Ref<Cargo>>& held,
                          bool& isCoupled, AudioSource* sound) {
  GameObject* h = hook.get();
  if (h && Operate(*h, equipment, held, isCoupled)) EquipmentMotor::Sound(sound, true);
}

Cargo* EquipmentHook::ItemAt(const GameObject& hook) {
  std::vector<Collider2D*> found;  // one press, one query
  Physics2D::OverlapPointAll(hook.transform().position().xy(), found);
  for (Collider2D* c : found) {
    if (c->gameObject().tag() != kCouplerTag) continue;
    // An eye without an item or without a body to hold is not a lifting point.
    Cargo* item = Platform::ItemOf(*c);
    if (item && item->gameObject().GetComponent<Rigidbody2D>()) return item;
  }
  return nullptr;
}

void EquipmentHook::Release(GameObject& hook, std::vector<Ref<Cargo>>& held) {
  EquipmentMotor::Unweld(hook);
  if (held.empty()) return;
  // Copied before pop_back, which destroys the list's own entry.
  Ref<Cargo> top = held.back();
  held.pop_back();
  if (Cargo* item = top.get()) {
    item->StatusID = Cargo::kLoose;
    item->gameObject().SetParent(VehicleManager::Holder());
  }
}

bool EquipmentHook::Couple(GameObject& hook, GameObject& equipment, std::vector<Ref<Cargo>>& held) {
  Cargo* item = ItemAt(hook);
  if (!item) return false;
  // The weld sits on the hook, not on the item, because Release clears it with Unweld(hook).
  hook.AddComponent<FixedJoint2D>()->SetConnectedBody(item->gameObject().GetComponent<Rigidbody2D>());
  item->StatusID = Cargo::kTruckHeld;
  item->gameObject().SetParent(&equipment);
  held.emplace_back(item);
  return true;
}

}  // namespace hr
