#pragma once
#include <unordered_map>

#include "platform/device/DisplayWindow.h"
#include "platform/render/SdlGraphics.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace hr {

class Engine;

// The game window (not made in headless mode): SDL window and renderer, window and app events
// turned into pause, resume and quit notifications, mouse and touch into pointer samples. It is
// also the engine's drawing service, on the window's renderer (high-DPI: drawable pixels).
class Window : public SdlGraphics, public DisplayWindow {
 public:
  explicit Window(Engine& engine);
  ~Window() override;
  void PollInput() override;
  // Clear, world pass, screen layers, present.
  void Render() override;
  int Order() const override { return -100; }

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  int displayIndex() const override;

 private:
  void HandlePointer(const SDL_Event& ev);
  // Keyboard and game controller events into ButtonInput; false for other events.
  bool HandleButtons(const SDL_Event& ev);
  // Window coordinates (top-left origin, points) to drawable pixels, lower-left origin.
  Vector2 FromWindow(float x, float y) const;
  // Touch coordinates (0..1 of the window) to drawable pixels, lower-left origin.
  Vector2 FromTouch(float x, float y) const;
  int32_t FingerPointer(int64_t finger, bool create);

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool paused_ = false;
  bool mouseDown_ = false;
  Vector2 lastMouse_;  // drawable pixels, lower-left origin
  std::unordered_map<int64_t, int32_t> fingers_;  // SDL finger id -> pointer id while held
};

}  // namespace hr
