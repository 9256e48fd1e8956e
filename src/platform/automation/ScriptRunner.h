#pragma once
#include <functional>
#include <string>
#include <vector>

namespace hr {

// Runs an automation script: one command a line, "#" starts a comment. Commands are registered
// by the subsystems that understand them (the engine's own here; game state, UI and others
// elsewhere). Each expectation prints "ok ..." or "FAIL ... (got X)"; the run stops at the first
// failure.
class ScriptRunner {
 public:
  struct Context;
  // Returns false when the command failed (an expectation did not hold or it could not run).
  using Handler = std::function<bool(Context&, const std::vector<std::string>& args)>;

  struct Context {
    ScriptRunner& runner;
    // Prints the result line of an expectation and returns `ok`.
    bool Expect(bool ok, const std::string& what, const std::string& got);
    bool Fail(const std::string& message);
    // Advances one frame (booting the start scene first if needed).
    void Frame();
  };

  // `verb` is one or two words ("frames", "expect var"); `args` counts the words after it
  // (-1: any number).
  static void Register(const std::string& verb, int args, Handler handler);

  // `frame` advances one frame; `boot` loads the first scene (called once, before the first frame).
  ScriptRunner(std::function<void()> frame, std::function<void()> boot);
  // Runs the script text. Returns 0 when every command held, 1 at the first failure.
  int Run(const std::string& text, const std::string& file);
  void AdvanceFrame();

  // Splits a line into words; "double quotes" keep spaces and are removed (\" and \\ inside them).
  static std::vector<std::string> Split(const std::string& line);

 private:
  std::function<void()> frame_, boot_;
  bool booted_ = false;
};

}  // namespace hr
