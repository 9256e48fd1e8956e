#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/ScriptArgs.h"

namespace hr {

// Runs an automation script: one command a line, "#" starts a comment. Commands are registered
// by the subsystems that understand them (the engine's own here; game state, UI and others
// elsewhere). Each expectation prints "ok ..." or "FAIL ... (got X)"; the run stops at the first
// failure.
//
// A readable value (RegisterValue) gives three commands at once: `expect NAME KEYS… WANT`,
// `until NAME KEYS… WANT [timeout S]` (steps frames until it holds) and `print NAME KEYS…`
// (writes "KEY = VALUE" to standard output).
class ScriptRunner {
 public:
  struct Context;
  // Returns false when the command failed (an expectation did not hold or it could not run).
  using Handler = std::function<bool(Context&, const ScriptArgs& args)>;
  // Reads a value as text. False when the keys are wrong (the reason in `value`); a value that
  // is simply not there (no object at a path) is a text such as "no object".
  using Reader = std::function<bool(const ScriptArgs& keys, std::string& value)>;
  // Splits an expectation's words into the keys (their count) and the wanted value.
  using WantSplitter = std::function<bool(const ScriptArgs& words, size_t& keyWords, Comparison& want)>;

  // How many words a command takes (max -1: any) and how they read, for the error line.
  struct Syntax {
    int min = 0, max = 0;
    std::string usage;
  };

  struct Value {
    Syntax keys;                // the words naming the value (a member, a path)
    Reader read;
    WantSplitter split;         // empty: the trailing "V", "OP V" or "~V±T" is the wanted value
    bool quoted = false;        // texts: result lines show the wanted and got values in quotes
  };

  struct Context {
    ScriptRunner& runner;
    // Prints the result line of an expectation and returns `ok`.
    bool Expect(bool ok, const std::string& what, const std::string& got);
    bool Fail(const std::string& message);
    // Writes one line to standard output.
    void Print(const std::string& line);
    // Advances one frame (booting the start scene first if needed).
    void Frame();
    // Ends the launch as a quit does and starts a fresh one on the same data folder; the next
    // frame boots the first scene again. False when this run cannot relaunch.
    bool Relaunch();
  };

  // `verb` is one or two words ("frames", "set var").
  static void Register(const std::string& verb, Syntax syntax, Handler handler);
  // Called after each relaunch, for command state that belongs to one launch.
  static void AddRelaunchHook(std::function<void()> hook);
  static void RegisterValue(const std::string& name, Syntax keys, Reader read, WantSplitter split = {}, bool quoted = false);

  // `frame` advances one frame; `boot` loads the first scene (called before the first frame of
  // each launch); `relaunch` ends the launch and builds the next one (empty: not possible).
  ScriptRunner(std::function<void()> frame, std::function<void()> boot, std::function<void()> relaunch = {});
  // Runs the script text. Returns 0 when every command held, 1 at the first failure.
  int Run(const std::string& text, const std::string& file);
  void AdvanceFrame();

  // Splits a line into words; "double quotes" keep spaces and are removed (\" and \\ inside them).
  static std::vector<std::string> Split(const std::string& line);

 private:
  bool RunLine(Context& ctx, const std::vector<std::string>& words, const std::string& line);

  std::function<void()> frame_, boot_, relaunch_;
  bool booted_ = false;
};

}  // namespace hr
