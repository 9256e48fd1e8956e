#pragma once
#include <cstdint>
#include <coroutine>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hr {

class GameObject;
class Transform;
class Routine;
class Collider2D;
struct Collision2D;
struct PointerEvent;

// Behaviour attached to an object. Hooks are called only while the object is active in the
// hierarchy; see docs/architecture.md for their order.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;
  static const TypeInfo& StaticType();
  const TypeInfo* GetTypeInfo() const override { return &StaticType(); }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // App notifications (pause also covers resume: the flag tells which).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Pointer notifications from the UI toolkit.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}

  // Physics notifications, dispatched after the step.
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}

  // Starts a routine owned by this component. Work before its first wait is already done.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  size_t RunningRoutineCount() const { return routines_.size(); }
  // Called by the scheduler when a routine has finished.
  void ForgetRoutine(std::coroutine_handle<> h);

  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }
  uint64_t CreationSerial() const { return serial_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;      // OnEnable called, OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  uint64_t serial_ = 0;
  int32_t activeIndex_ = -1;  // position in the engine's list of live components
  std::vector<std::coroutine_handle<>> routines_;
};

}  // namespace hr
