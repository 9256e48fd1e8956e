#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace hr {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

// A routine never handed to a component has never run, so no scheduler list holds it.
Routine::~Routine() {
  if (h_) h_.destroy();
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Engine& e = Engine::Get();
  if (!h.promise().cancelled) e.routines().WaitFrame(h, e.frameCount());
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  if (!h.promise().cancelled) Engine::Get().routines().WaitEndOfFrame(h);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Engine& e = Engine::Get();
  if (!h.promise().cancelled) e.routines().WaitUntil(h, e.clock() + seconds);
}

}  // namespace hr
