#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/EngineModule.h"

namespace hr {

class Engine;

// Keys and game controller buttons and axes by name, for desktop shortcuts. The window feeds it
// from SDL keyboard and controller events and automation scripts through the same calls, so
// game code sees both alike. Names are SDL's, lower case with spaces as underscores: keys
// "escape", "space", "left", "a", "left_shift"; buttons "a", "b", "start", "dpleft"; axes
// "leftx", "lefty", "righttrigger".
//
// Held state changes at once; the presses and releases since the last frame become that frame's
// (Down/Up) in PollInput, after the window's events.
class ButtonInput : public EngineModule {
 public:
  explicit ButtonInput(Engine& engine);
  ~ButtonInput() override;
  // The engine's instance (built with the engine).
  static ButtonInput& Get();

  // Entry points of every source.
  void SetKey(std::string_view name, bool down) { keys_.Set(Normalize(name), down); }
  void SetButton(std::string_view name, bool down) { buttons_.Set(Normalize(name), down); }
  // Clamped to [-1, 1] (triggers 0 to 1).
  void SetAxis(std::string_view name, float value);
  // Lets go of every key and button (the window lost the focus; a controller went away).
  void ReleaseAll();

  bool key(std::string_view name) const { return keys_.held.count(Normalize(name)) > 0; }
  bool keyDown(std::string_view name) const { return keys_.down.count(Normalize(name)) > 0; }
  bool keyUp(std::string_view name) const { return keys_.up.count(Normalize(name)) > 0; }
  bool button(std::string_view name) const { return buttons_.held.count(Normalize(name)) > 0; }
  bool buttonDown(std::string_view name) const { return buttons_.down.count(Normalize(name)) > 0; }
  bool buttonUp(std::string_view name) const { return buttons_.up.count(Normalize(name)) > 0; }
  float axis(std::string_view name) const;

  static std::string Normalize(std::string_view name);

  void PollInput() override;
  int Order() const override { return -90; }  // after the window (-100), before the UI (-50)

 private:
  struct Buttons {
    std::set<std::string> held, down, up;  // down/up: this frame's
    std::set<std::string> pendingDown, pendingUp;
    void Set(const std::string& name, bool on);
    void NextFrame();
  };
  Buttons keys_, buttons_;
  std::map<std::string, float> axes_;
};

}  // namespace hr
