#pragma once

namespace hr {

class GameObject;
struct EngineConfig;

// A subsystem that joins the frame loop (physics, rendering, input, audio). Modules are made by
// factories registered once (see Engine::RegisterModule) and live as long as one engine instance.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Pointer and key events.
  virtual void PollInput() {}
  // One fixed step; contact hooks are dispatched inside, after the simulation.
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void Render() {}
  // Called when game code sets a transform (not when physics writes it back).
  virtual void OnTransformSet(GameObject&) {}
  virtual void OnLayerChanged(GameObject&) {}
  // After an object moved to another parent (or to the root list); its world pose is unchanged.
  virtual void OnParentChanged(GameObject&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Lower runs first.
  virtual int Order() const { return 0; }
};

}  // namespace hr
