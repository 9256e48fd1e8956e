#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace hr {

class AudioSource;
class Cargo;
class GameObject;

// The hook of the loader arm and the hook lift: one press couples the item whose lifting eye (a
// collider tagged "Coupler") is at the hook, or releases the item held. A held item is welded to
// the hook, status 2 (with the truck) and parented to the equipment, so it travels with the
// vehicle; a released one is loose (status 0) under the vehicle holder, and a scanning bed under
// it takes it within its scan time.
class EquipmentHook {
 public:
  static constexpr const char* kCouplerTag = "Coupler";

  // Couples or releases; true when either happened (the coupling sound plays), false when
  // nothing couplable is at the hook.
  static bool Operate(GameObject& hook, GameObject& equipment, std::vector<Ref<Cargo>>& held, bool& isCoupled);
  // The panel's press: Operate, then the coupling sound when something happened.
  static void Press(const Ref<GameObject>& hook, GameObject& equipment, std::vector<Ref<Cargo>>& held, bool& isCoupled,
                    AudioSource* sound);
  // The item whose lifting eye is at the hook's position (x and y), first in the query's order.
  static Cargo* ItemAt(const GameObject& hook);

 private:
  static void Release(GameObject& hook, std::vector<Ref<Cargo>>& held);
  static bool Couple(GameObject& hook, GameObject& equipment, std::vector<Ref<Cargo>>& held);
};

}  // namespace hr
