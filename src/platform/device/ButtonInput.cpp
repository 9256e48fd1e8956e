/*
 * Turns named key, button and axis changes into state the game can query frame by frame. A change
 * updates the held set at once and waits in a pending set until PollInput makes it the current
 * frame's press or release. A static object registers the module, and its constructor publishes
 * the instance for Get.
 */
#include "platform/device/ButtonInput.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"

namespace hr {
namespace {
ButtonInput* g_input = nullptr;

struct RegisterButtonInput {
  RegisterButtonInput() {
    Engine::RegisterModule([](Engine& e) -> std::unique_ptr<EngineModule> { return std::make_unique<ButtonInput>(e); });
  }
} registerButtonInput;
}  // namespace

ButtonInput::ButtonInput(Engine&) { g_input = this; }

ButtonInput::~ButtonInput() {
  if (g_input == this) g_input = nullptr;
}

ButtonInput& ButtonInput::Get() { return *g_input; }

std::string ButtonInput::Normalize(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void ButtonInput::Buttons::Set(const std::string& name, bool on) {
  if (on == (held.count(name) > 0)) return;  // key repeat, or a release of what was not held
  if (on) {
    held.insert(name);
    // A tap shorter than a frame lands in both pending sets, so it still reports down and up.
    pendingDown.insert(name);
  } else {
    held.erase(name);
    pendingUp.insert(name);
  }
}

void ButtonInput::Buttons::NextFrame() {
  down = std::move(pendingDown);
  up = std::move(pendingUp);
  pendingDown.clear();
  pendingUp.clear();
}

void ButtonInput::SetAxis(std::string_view name, float value) { axes_[Normalize(name)] = std::clamp(value, -1.0f, 1.0f); }

void ButtonInput::ReleaseAll() {
  for (Buttons* b : {&keys_, &buttons_}) {
    // Set erases from held, so the loop needs a copy to keep its iterator valid.
    std::set<std::string> held = b->held;
    for (const std::string& n : held) b->Set(n, false);
  }
  axes_.clear();
}

float ButtonInput::axis(std::string_view name) const {
  auto it = axes_.find(Normalize(name));
  return it == axes_.end() ? 0.0f : it->second;
}

void ButtonInput::PollInput() {
  keys_.NextFrame();
  buttons_.NextFrame();
}

}  // namespace hr
