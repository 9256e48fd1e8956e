#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hr {
namespace {
struct RegisterWindow {
  RegisterWindow() {
    Engine::RegisterModule([](Engine& e) -> std::unique_ptr<EngineModule> {
      if (e.config().headless) return nullptr;
      return std::make_unique<Window>(e);
    });
  }
} registerWindow;
}  // namespace

Window::Window(Engine& engine) : engine_(engine) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL video: ") + SDL_GetError());
    return;
  }
  window_ = SDL_CreateWindow("Haul Road", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("SDL window: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PollInput() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        engine_.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (!paused_) { paused_ = true; engine_.SendPause(true); }
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (paused_) { paused_ = false; engine_.SendPause(false); }
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !paused_) {
          paused_ = true;
          engine_.SendPause(true);
        } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED && paused_) {
          paused_ = false;
          engine_.SendPause(false);
        }
        break;
      default:
        break;
    }
  }
}

void Window::Render() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 24, 28, 36, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

}  // namespace hr
