#pragma once
#include <coroutine>
#include <exception>

namespace hr {

// The frames one script command spends: a coroutine that awaits `ScriptSteps::Frame{}` for each
// frame it needs and ends with `co_return ok`. The script runner advances the frame between two
// resumptions, so no command loops over frames itself and a browser page can run a script one
// animation frame at a time.
class ScriptSteps {
 public:
  struct promise_type {
    bool ok = false;
    ScriptSteps get_return_object() { return ScriptSteps(Handle::from_promise(*this)); }
    // Starts suspended: the runner resumes it at once.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_value(bool v) { ok = v; }
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  // Awaited once per frame the command waits for.
  struct Frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };

  ScriptSteps() = default;
  explicit ScriptSteps(Handle h) : h_(h) {}
  ScriptSteps(ScriptSteps&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  ScriptSteps& operator=(ScriptSteps&& o) noexcept;
  ~ScriptSteps();
  ScriptSteps(const ScriptSteps&) = delete;
  ScriptSteps& operator=(const ScriptSteps&) = delete;

  explicit operator bool() const { return static_cast<bool>(h_); }
  // Runs the command up to its next frame wait or its end; true when it has ended.
  bool Resume();
  // The command's result once it has ended.
  bool ok() const { return h_ && h_.done() && h_.promise().ok; }

 private:
  Handle h_;
};

}  // namespace hr
