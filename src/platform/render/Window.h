#pragma once
#include "platform/core/EngineModule.h"

struct SDL_Window;
struct SDL_Renderer;

namespace hr {

class Engine;

// The game window (not made in headless mode): SDL window and renderer, window and app events
// turned into pause, resume and quit notifications.
class Window : public EngineModule {
 public:
  explicit Window(Engine& engine);
  ~Window() override;
  void PollInput() override;
  void Render() override;
  int Order() const override { return -100; }

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool paused_ = false;
};

}  // namespace hr
