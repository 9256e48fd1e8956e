#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace hr {

// The root of every component type, registered by hand: the registration macros (scene/Reflect.h)
// sit above core. A bare Component has no fields and handles no pointer hooks.
const TypeInfo& Component::StaticType() {
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo();  // lives for the whole program, like the class itself
    t->name = "Component";
    t->isComponent = true;
    t->create = [] { return std::make_unique<Component>(); };
    TypeRegistry::Add(t);
    return t;
  }();
  return *info;
}
[[maybe_unused]] static const bool kComponentRegistered = (Component::StaticType(), true);

Component::~Component() {
  if (!routines_.empty() && !Engine::TearingDown()) Engine::Get().KillRoutines(this);
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return live_; }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (!owner_ || !owner_->activeInHierarchy() || IsDestroyed()) return;
  if (e && !live_) Engine::Get().ComponentEnabled(this);
  if (!e && live_) Engine::Get().ComponentDisabled(this);
}

void Component::StartRoutine(Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  // Like a routine on an inactive object elsewhere: it never runs.
  if (!owner_ || !owner_->activeInHierarchy() || IsDestroyed()) {
    h.destroy();
    return;
  }
  h.promise().owner = this;
  routines_.push_back(h);
  Engine::Get().routines().Resume(h);
}

void Component::StopAllRoutines() { Engine::Get().KillRoutines(this); }

void Component::ForgetRoutine(std::coroutine_handle<> h) {
  auto it = std::find(routines_.begin(), routines_.end(), h);
  if (it != routines_.end()) routines_.erase(it);
}

}  // namespace hr
