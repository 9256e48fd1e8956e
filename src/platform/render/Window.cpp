#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/ButtonInput.h"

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

void UnacceleratedFramebuffer() { SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT); }
}  // namespace

Window::Window(Engine& engine) : SdlGraphics(false), engine_(engine) {
  // A mouse is pointer 0 only: no synthetic touches made from it (Android's default). Mouse
  // events made from touches are skipped below, so a touch counts once, as its finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Without controller support the keyboard and pointers still work.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info(std::string("SDL game controllers: ") + SDL_GetError());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL video: ") + SDL_GetError());
    CreateOffscreen();
    return;
  }
  window_ = SDL_CreateWindow("Haul Road", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("SDL window: ") + SDL_GetError());
    CreateOffscreen();
    return;
  }
  // SDL's software renderer shows its pixels through a GL texture unless told not to: that
  // loads the GL driver (over 100 MiB resident with a software GL) to show what the window
  // system can show directly. A setting of the user's own still wins.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && SDL_strcasecmp(driver, "software") == 0) UnacceleratedFramebuffer();
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    UnacceleratedFramebuffer();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error(std::string("SDL renderer: ") + SDL_GetError());
    CreateOffscreen();
    return;
  }
  Attach(renderer_);
}

Window::~Window() {
  Shutdown();  // textures go before the renderer that made them
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Window::HandleButtons(const SDL_Event& ev) {
  ButtonInput& in = ButtonInput::Get();
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!ev.key.repeat) in.SetKey(SDL_GetKeyName(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      // Opened controllers are closed by SDL when its controller subsystem quits.
      if (!SDL_GameControllerOpen(ev.cdevice.which)) Log::Info(std::string("SDL controller: ") + SDL_GetError());
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* c = SDL_GameControllerFromInstanceID(ev.cdevice.which)) SDL_GameControllerClose(c);
      in.ReleaseAll();  // nothing stays held on a controller that is gone
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button)))
        in.SetButton(name, ev.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(ev.caxis.axis)))
        in.SetAxis(name, static_cast<float>(ev.caxis.value) / 32767.0f);
      return true;
    default:
      return false;
  }
}

int Window::displayIndex() const { return window_ ? SDL_GetWindowDisplayIndex(window_) : -1; }

Vector2 Window::FromWindow(float x, float y) const {
  int ww = 1, wh = 1;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  float sx = static_cast<float>(width()) / static_cast<float>(std::max(ww, 1));
  float sy = static_cast<float>(height()) / static_cast<float>(std::max(wh, 1));
  return {x * sx, static_cast<float>(height()) - y * sy};
}

Vector2 Window::FromTouch(float x, float y) const {
  return {x * static_cast<float>(width()), (1.0f - y) * static_cast<float>(height())};
}

int32_t Window::FingerPointer(int64_t finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // Lowest free id from 1, so a finger keeps its id while held and ids stay small.
  auto taken = [this](int32_t id) {
    for (auto& [f, p] : fingers_)
      if (p == id) return true;
    return false;
  };
  int32_t id = 1;
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}

void Window::HandlePointer(const SDL_Event& ev) {
  PointerInput& in = pointerInput();
  using P = PointerSample::Phase;
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
      mouseDown_ = true;
      lastMouse_ = FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      in.Push({0, P::Down, lastMouse_});
      return;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
      mouseDown_ = false;
      lastMouse_ = FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      in.Push({0, P::Up, lastMouse_});
      return;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      lastMouse_ = FromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      in.Push({0, P::Move, lastMouse_});
      return;
    case SDL_FINGERDOWN:
      in.Push({FingerPointer(ev.tfinger.fingerId, true), P::Down, FromTouch(ev.tfinger.x, ev.tfinger.y)});
      return;
    case SDL_FINGERMOTION: {
      int32_t id = FingerPointer(ev.tfinger.fingerId, false);
      if (id > 0) in.Push({id, P::Move, FromTouch(ev.tfinger.x, ev.tfinger.y)});
      return;
    }
    case SDL_FINGERUP: {
      int32_t id = FingerPointer(ev.tfinger.fingerId, false);
      if (id < 0) return;
      in.Push({id, P::Up, FromTouch(ev.tfinger.x, ev.tfinger.y)});
      fingers_.erase(ev.tfinger.fingerId);
      return;
    }
    default:
      return;
  }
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
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
          // The button may be released outside: end the press rather than leave it held.
          mouseDown_ = false;
          pointerInput().Push({0, PointerSample::Phase::Cancel, lastMouse_});
        }
        // Keys released while another window has the focus never arrive: let go of them now.
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ButtonInput::Get().ReleaseAll();
        break;
      default:
        if (!HandleButtons(ev)) HandlePointer(ev);
        break;
    }
  }
}

void Window::Render() {
  if (Engine::Get().skipDrawing()) return;
  DrawFrame();
  PeriodicScreenshot();
  if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace hr
