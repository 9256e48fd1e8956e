#pragma once

namespace hr {

// A service one engine owns for its whole run whose class lives in a folder above core (the
// resource store and scene manager, the preferences store). Each registers its maker from its
// own file (Engine::RegisterService), so core includes none of them. Services are made before
// the modules, in registration order, and dropped after them, last made first; they do not
// depend on each other while being made.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // After the frame's deferred destroys, before rendering (the pending scene load).
  virtual void AfterDestroys() {}
  // After the components and modules were told.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
};

}  // namespace hr
