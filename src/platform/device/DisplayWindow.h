#pragma once

namespace hr {

// What the device services ask of the module that owns the game window (the render folder's
// Window): which display it is on. DeviceInfo finds it among the engine's modules, so the device
// folder needs nothing from render.
class DisplayWindow {
 public:
  virtual ~DisplayWindow() = default;
  // SDL display index of the window; negative when there is no window.
  virtual int displayIndex() const = 0;
};

}  // namespace hr
