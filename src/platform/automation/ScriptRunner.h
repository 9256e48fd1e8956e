#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/ScriptArgs.h"
#include "platform/automation/ScriptSteps.h"

namespace hr {

// Runs an automation script: one command a line, "#" starts a comment. Commands are registered
// by the subsystems that understand them (the engine's own here; game state, UI and others
// elsewhere). Each expectation prints "ok ..." or "FAIL ... (got X)"; the run stops at the first
// failure.
//
// A command either runs at once (Register) or spends frames (RegisterSteps: a coroutine awaiting
// `ScriptSteps::Frame{}` per frame). The runner advances every frame itself, one per Step, so a
// script runs the same in a loop (Run) and one browser animation frame at a time.
//
// A readable value (RegisterValue) gives three commands at once: `expect NAME KEYS… WANT`,
// `until NAME KEYS… WANT [timeout S]` (steps frames until it holds) and `print NAME KEYS…`
// (writes "KEY = VALUE" to standard output).
class ScriptRunner {
 public:
  struct Context;
  // Returns false when the command failed (an expectation did not hold or it could not run).
  using Handler = std::function<bool(Context&, const ScriptArgs& args)>;
  // A command that spends frames. Its words come by value: they live in the coroutine's frame.
  using Stepper = std::function<ScriptSteps(Context&, ScriptArgs args)>;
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
    // Whether this launch has run a frame (its first scene is loaded).
    bool booted() const;
    // Ends the launch as a quit does and starts a fresh one on the same data folder; the next
    // frame boots the first scene again. False when this run cannot relaunch.
    bool Relaunch();
  };

  // `verb` is one or two words ("frames", "set var").
  static void Register(const std::string& verb, Syntax syntax, Handler handler);
  static void RegisterSteps(const std::string& verb, Syntax syntax, Stepper stepper);
  // Called after each relaunch, for command state that belongs to one launch.
  static void AddRelaunchHook(std::function<void()> hook);
  static void RegisterValue(const std::string& name, Syntax keys, Reader read, WantSplitter split = {}, bool quoted = false);

  // `frame` advances one frame; `boot` loads the first scene (called before the first frame of
  // each launch); `relaunch` ends the launch and builds the next one (empty: not possible).
  ScriptRunner(std::function<void()> frame, std::function<void()> boot, std::function<void()> relaunch = {});
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs the script text to its end. Returns 0 when every command held, 1 at the first failure.
  int Run(const std::string& text, const std::string& file);
  // Takes the script text; Step then runs it.
  void Start(const std::string& text, const std::string& file);
  // Runs the commands up to the next frame one waits for and advances that frame. False, having
  // advanced none, once the script has ended (`result` then tells how).
  bool Step();
  int result() const { return result_; }

  // Splits a line into words; "double quotes" keep spaces and are removed (\" and \\ inside them).
  static std::vector<std::string> Split(const std::string& line);

 private:
  void RunNextLine();
  // A command ended: a failure ends the script (naming its line), a quit ends it too.
  void EndCommand(bool ok);
  void Finish(int result);
  void AdvanceFrame();

  std::function<void()> frame_, boot_, relaunch_;
  bool booted_ = false;
  Context ctx_{*this};
  std::vector<std::string> lines_;
  std::string file_;
  size_t next_ = 0;     // index of the next line to run
  size_t current_ = 0;  // line number of the running command
  ScriptSteps task_;    // the command waiting for a frame, if any
  bool finished_ = true;
  int result_ = 0;
};

}  // namespace hr
