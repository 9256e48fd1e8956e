#pragma once

namespace hr {

// Automation commands over the game state: game variables, cash and play-state members.
//   expect var KEY N | expect cash N | expect play MEMBER VALUE | set var KEY N | add cash N
class StateCommands {
 public:
  // Registers the commands (done once at program start).
  static void Register();
};

}  // namespace hr
