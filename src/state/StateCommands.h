#pragma once

namespace hr {

// Automation commands over the game state, and the `@Type` resolver over the object registry:
//   expect|until|print var KEY …, cash …, play MEMBER …, playtime …
//   set var KEY N | add cash N | set play MEMBER VALUE | set playtime S
// Play members read as numbers, true/false, lists "[a,b,c]" and the colour "r g b a" (0–255);
// TextContent, GameContent and BlackoutEvent read as their sizes.
class StateCommands {
 public:
  // Registers the commands (done once at program start).
  static void Register();
};

}  // namespace hr
