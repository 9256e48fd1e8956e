#pragma once

namespace hr {

// The registry of static game state: each class with statics registers its reset once per
// program from a static object beside it, like a component registration:
//   const StaticReset registerReset(&GameData::Reset);
// Engine::Reset runs them all (after tearing the old engine down), so a fresh launch in the same
// process finds no state of the last one.
class StaticReset {
 public:
  explicit StaticReset(void (*reset)());
  // Runs every registered reset in registration order.
  static void RunAll();
};

}  // namespace hr
