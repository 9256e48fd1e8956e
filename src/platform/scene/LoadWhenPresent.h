#pragma once
#include <coroutine>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/scene/Resources.h"

namespace hr {

class GameObject;
class Template;

// The game's rule for fetching a template, text resource or sound by name: the name is looked up
// in the resource store once (not at all when the caller's cache field is already filled); when
// the reference is present the asset is used at once, inside the starting call; while it is
// empty the routine waits 0.1 s of engine clock and tests the same reference again, without a
// second lookup. A missing resource therefore leaves the routine waiting for as long as its
// component lives, and nothing is created. A cache field is the component's own member: it is
// filled by the lookup and re-tested at each wait, so only whoever fills it can end the wait.

inline constexpr float kLoadRetrySeconds = 0.1f;

// Awaitable inside a routine: `T& asset = co_await WhenPresent<T>(name);`
template <class T>
class AssetWait {
 public:
  AssetWait(T** field, const std::string& name) : field_(field) {
    T*& ref = field_ ? *field_ : local_;
    if (!ref) ref = Engine::Get().resources().Load<T>(name);
  }
  bool await_ready() const noexcept { return Current() != nullptr; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    if (h.promise().cancelled) return;
    Engine& e = Engine::Get();
    e.routines().WaitPresent(h, e.clock() + kLoadRetrySeconds, kLoadRetrySeconds,
                             [this] { return Current() != nullptr; });
  }
  T& await_resume() const noexcept { return *Current(); }

 private:
  T* Current() const { return field_ ? *field_ : local_; }
  T** field_;          // the caller's cache field, or none
  T* local_ = nullptr; // the one lookup's answer when there is no field
};

template <class T>
AssetWait<T> WhenPresent(const std::string& name) { return AssetWait<T>(nullptr, name); }
template <class T>
AssetWait<T> WhenPresent(T*& cached, const std::string& name) { return AssetWait<T>(&cached, name); }

// One-line forms for Component::StartRoutine: hand the asset to `use`.
template <class T>
Routine LoadWhenPresent(std::string name, std::type_identity_t<std::function<void(T&)>> use) {
  T& asset = co_await WhenPresent<T>(name);
  if (use) use(asset);
}
template <class T>
Routine LoadWhenPresent(T*& cached, std::string name, std::type_identity_t<std::function<void(T&)>> use) {
  T& asset = co_await WhenPresent<T>(cached, name);
  if (use) use(asset);
}

// Creates an instance of the template under `parent` (none: a root of the current scene) and
// hands it to `created`. When a parent was given and is gone by the time the template is there,
// nothing is created.
Routine InstantiateWhenPresent(std::string name, GameObject* parent = nullptr,
                               std::function<void(GameObject&)> created = {});
Routine InstantiateWhenPresent(Template*& cached, std::string name, GameObject* parent = nullptr,
                               std::function<void(GameObject&)> created = {});

}  // namespace hr
