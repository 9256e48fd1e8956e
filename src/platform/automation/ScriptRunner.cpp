/*
 * Turns script text into engine frames: each line is split into words, looked up in a table of
 * registered verbs, and run either at once by a handler or across frames by a coroutine held in
 * task_. Step runs lines until a coroutine waits, advances one frame and resumes it; Run repeats
 * Step until the script ends. The verb, value and hook tables belong to the process, not to a
 * runner, so they outlive relaunches. A command prints its own failure and returns false, which
 * EndCommand turns into the end of the script with result 1.
 */
#include "platform/automation/ScriptRunner.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "platform/core/Engine.h"

namespace hr {
namespace {

constexpr double kDefaultUntilTimeout = 10.0;  // seconds of game clock

struct Command {
  ScriptRunner::Syntax syntax;
  ScriptRunner::Handler handler;  // one of the two
  ScriptRunner::Stepper stepper;
};
// A function-local static, so the table exists by the first Register call even when a static
// initializer makes it, as coreCommands does.
std::map<std::string, Command>& Commands() {
  static std::map<std::string, Command> c;
  return c;
}
std::map<std::string, ScriptRunner::Value>& Values() {
  static std::map<std::string, ScriptRunner::Value> v;
  return v;
}

std::vector<std::function<void()>>& RelaunchHooks() {
  static std::vector<std::function<void()>> h;
  return h;
}

// A negative max means no upper bound: {1, -1} takes one word or more, {0, 0} takes none.
bool Accepts(const ScriptRunner::Syntax& s, size_t n) {
  return static_cast<int>(n) >= s.min && (s.max < 0 || static_cast<int>(n) <= s.max);
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string SecondsText(double s) {
  std::ostringstream o;
  o << s << " s";
  return o.str();
}

// An expectation over a registered value: its keys, the wanted value and the line it prints.
struct Condition {
  const ScriptRunner::Value* value = nullptr;
  std::string name;
  ScriptArgs keys{"", {}};
  Comparison want;
  std::string what;

  // Reads the value; false on a key error (message in `got`).
  bool Read(std::string& got) const { return value->read(keys, got); }
  std::string Shown(const std::string& got) const { return value->quoted ? Quote(got) : got; }
};

// Shared by expect and until. Fills `out` from the value's name, its keys and the wanted value, or
// prints the failure and returns false. `out.value` points into the Values() map, whose entries
// stay in place when others are added.
bool ParseCondition(ScriptRunner::Context& c, const std::string& verb, const ScriptArgs& words, Condition& out) {
  if (words.size() == 0) return c.Fail(verb + ": expected a value name (var, field, pos, …)");
  auto it = Values().find(words[0]);
  if (it == Values().end()) return c.Fail(verb + ": no value \"" + words[0] + "\"");
  const ScriptRunner::Value& v = it->second;
  ScriptArgs rest = words.Slice(1);
  rest = ScriptArgs(verb + " " + words[0], rest.words());
  size_t keyWords = 0;
  if (v.split) {
    if (!v.split(rest, keyWords, out.want)) return c.Fail(rest.error().empty() ? verb + " " + words[0] + ": expected " + v.keys.usage : rest.error());
  } else {
    // A fixed key count settles the split: with min and max both 1, the words "coins >= 5" give
    // one key and leave ">= 5" as the wanted value. A varying count is found from the end instead,
    // by taking off the words of the comparison.
    keyWords = v.keys.min == v.keys.max ? static_cast<size_t>(v.keys.min) : rest.size() - rest.ComparisonWords();
    // At least one word must remain after the keys, or there is no wanted value to parse.
    if (rest.size() <= keyWords || !rest.Compare(keyWords, out.want))
      return c.Fail(rest.error().empty() ? verb + " " + words[0] + ": expected " + v.keys.usage : rest.error());
  }
  // A splitter or a count taken from the end can yield a number of keys the value does not take,
  // so the range is checked after the split.
  if (!Accepts(v.keys, keyWords)) return c.Fail(verb + " " + words[0] + ": expected " + v.keys.usage);
  out.value = &v;
  out.name = words[0];
  out.keys = rest.Slice(0, keyWords);
  std::string wantText = v.quoted ? Quote(out.want.Text()) : out.want.Text();
  out.what = words[0] + (keyWords ? " " + out.keys.Joined() : "") + " " + wantText;
  return true;
}

bool ExpectCommand(ScriptRunner::Context& c, const ScriptArgs& a) {
  Condition cond;
  if (!ParseCondition(c, "expect", a, cond)) return false;
  std::string got;
  if (!cond.Read(got)) return c.Fail(got);
  return c.Expect(cond.want.Holds(got), cond.what, cond.Shown(got));
}

// Tests the condition before its first wait, so one that already holds costs no frame, and a
// timeout of 0 tests it just once. `c` is a reference kept across frames; the runner owns both its
// context and this coroutine.
ScriptSteps UntilCommand(ScriptRunner::Context& c, ScriptArgs a) {
  double timeout = kDefaultUntilTimeout;
  ScriptArgs words = a;
  // The size test also keeps size() - 2 from wrapping. In "var coins 5 timeout 3" the word at
  // index 3 matches, so the condition keeps the first three words.
  if (a.size() >= 2 && a[a.size() - 2] == "timeout") {
    if (!a.Number(a.size() - 1, timeout) || timeout < 0) co_return c.Fail("until: timeout expects seconds");
    words = a.Slice(0, a.size() - 2);
  }
  Condition cond;
  if (!ParseCondition(c, "until", words, cond)) co_return false;
  // The clock before the first frame is 0 and that frame advances it, so this holds before boot too.
  const double limit = Engine::Get().clock() + timeout;
  std::string got;
  for (;;) {
    // Reading comes before the time check, so a condition that becomes true on the last allowed
    // frame still passes. A key error ends the wait at once.
    if (!cond.Read(got)) co_return c.Fail(got);
    if (cond.want.Holds(got)) co_return c.Expect(true, "until " + cond.what, "");
    // The tolerance absorbs rounding in the summed clock, which could otherwise add a frame. A
    // requested quit also fails the wait.
    if (Engine::Get().clock() + 1e-9 >= limit || Engine::Get().QuitRequested())
      co_return c.Expect(false, "until " + cond.what + " within " + SecondsText(timeout), cond.Shown(got));
    co_await ScriptSteps::Frame{};
  }
}

// Labels the line with the keys, or with the value's name when it has none: "print var coins"
// gives "coins = 5". The text is printed as read, without the quotes that expectations add for
// quoted values.
bool PrintCommand(ScriptRunner::Context& c, const ScriptArgs& a) {
  auto it = a.size() ? Values().find(a[0]) : Values().end();
  if (it == Values().end()) return c.Fail("print: expected a value name (var, play, field, count, …)");
  ScriptArgs keys(a[0], a.Slice(1).words());
  if (!Accepts(it->second.keys, keys.size())) return c.Fail("print " + a[0] + ": expected " + it->second.keys.usage);
  std::string got;
  if (!it->second.read(keys, got)) return c.Fail(got);
  c.Print((keys.size() ? keys.Joined() : a[0]) + " = " + got);
  return true;
}

struct CoreCommands {
  CoreCommands() {
    ScriptRunner::Register("expect", {1, -1, "NAME KEYS… VALUE"}, ExpectCommand);
    ScriptRunner::RegisterSteps("until", {1, -1, "NAME KEYS… VALUE [timeout S]"}, UntilCommand);
    ScriptRunner::Register("print", {1, -1, "NAME KEYS…"}, PrintCommand);
    ScriptRunner::RegisterSteps("relaunch", {0, 0, ""}, [](ScriptRunner::Context& c, ScriptArgs) -> ScriptSteps {
      if (!c.booted()) co_await ScriptSteps::Frame{};  // a launch that never ran still boots and quits
      co_return c.Relaunch();
    });
  }
} coreCommands;

}  // namespace

// Registering a verb again replaces its entry. Only the handler is set here and only the stepper
// in RegisterSteps; RunNextLine tells the two kinds apart by testing the handler.
void ScriptRunner::Register(const std::string& verb, Syntax syntax, Handler handler) {
  Commands()[verb] = {std::move(syntax), std::move(handler), {}};
}

void ScriptRunner::RegisterSteps(const std::string& verb, Syntax syntax, Stepper stepper) {
  Commands()[verb] = {std::move(syntax), {}, std::move(stepper)};
}

void ScriptRunner::AddRelaunchHook(std::function<void()> hook) { RelaunchHooks().push_back(std::move(hook)); }

void ScriptRunner::RegisterValue(const std::string& name, Syntax keys, Reader read, WantSplitter split, bool quoted) {
  Values()[name] = {std::move(keys), std::move(read), std::move(split), quoted};
}

// Flushed after each line, so the results so far are kept even if a later command crashes the
// process. Returning `ok` lets a command end directly with this call.
bool ScriptRunner::Context::Expect(bool ok, const std::string& what, const std::string& got) {
  if (ok) {
    std::printf("ok %s\n", what.c_str());
  } else {
    std::printf("FAIL %s (got %s)\n", what.c_str(), got.c_str());
  }
  std::fflush(stdout);
  return ok;
}

bool ScriptRunner::Context::Fail(const std::string& message) {
  std::printf("FAIL %s\n", message.c_str());
  std::fflush(stdout);
  return false;
}

void ScriptRunner::Context::Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

bool ScriptRunner::Context::booted() const { return runner.booted_; }

// Hooks run once relaunch_ has returned and booted_ is false, in the order they were added. The
// next AdvanceFrame then calls boot_ for the new launch.
bool ScriptRunner::Context::Relaunch() {
  if (!runner.relaunch_) return Fail("relaunch: this run cannot start another launch");
  runner.relaunch_();
  runner.booted_ = false;
  for (auto& hook : RelaunchHooks()) hook();
  return true;
}

ScriptRunner::ScriptRunner(std::function<void()> frame, std::function<void()> boot, std::function<void()> relaunch)
    : frame_(std::move(frame)), boot_(std::move(boot)), relaunch_(std::move(relaunch)) {}

// Booting waits for the first frame, so commands placed before any frame run ahead of the first
// scene. The flag is set before boot_, so booted() is already true during the boot.
void ScriptRunner::AdvanceFrame() {
  if (!booted_) {
    booted_ = true;
    boot_();
  }
  frame_();
}

// A quote counts only at the start of a word: a"b stays one word with its quote, while "" gives an
// empty word. An unclosed quote runs to the end of the line. Carriage returns separate words, so
// Windows line endings leave no trace.
std::vector<std::string> ScriptRunner::Split(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;  // \" and \\ inside quotes
        w += line[i++];
      }
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    out.push_back(w);
  }
  return out;
}

// Dropping task_ destroys a coroutine still waiting from an earlier script. booted_ is left alone,
// so a second script continues in the same launch.
void ScriptRunner::Start(const std::string& text, const std::string& file) {
  lines_.clear();
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines_.push_back(line);
  file_ = file;
  next_ = 0;
  task_ = {};
  finished_ = false;
  result_ = 0;
}

int ScriptRunner::Run(const std::string& text, const std::string& file) {
  Start(text, file);
  while (Step()) {
  }
  return result_;
}

// Commands that need no frame all run within one call. A call whose resumption ends the script
// still returns true, because it advanced a frame; the following call returns false.
bool ScriptRunner::Step() {
  while (!finished_ && !task_) RunNextLine();
  if (!task_) return false;
  AdvanceFrame();
  if (task_.Resume()) EndCommand(task_.ok());
  return true;
}

void ScriptRunner::Finish(int result) {
  task_ = {};
  finished_ = true;
  result_ = result;
}

// Callers pass the result by value, so the coroutine can be freed first. Failure is tested before
// a quit, so a failing command gives 1 even when a quit was requested; a quit after success skips
// the remaining lines and gives 0.
void ScriptRunner::EndCommand(bool ok) {
  task_ = {};
  if (!ok) {
    std::printf("  at %s:%zu\n", file_.c_str(), current_);
    std::fflush(stdout);
    Finish(1);
  } else if (Engine::Get().QuitRequested()) {
    Finish(0);
  }
}

void ScriptRunner::RunNextLine() {
  if (next_ >= lines_.size()) return Finish(0);
  std::string line = lines_[next_++];
  // next_ has already moved on, so this is the line number counted from 1.
  current_ = next_;
  // A # is cut only when no quote precedes it. Without a quote, find returns npos, which exceeds
  // every position.
  if (size_t hash = line.find('#'); hash != std::string::npos && line.find('"') > hash) line = line.substr(0, hash);
  std::vector<std::string> words = Split(line);
  if (words.empty()) return;
  const Command* cmd = nullptr;
  size_t verbWords = 0;
  // The longer verb wins: "set var x 1" is tried as "set var" with two arguments before "set" with
  // three.
  if (words.size() >= 2) {
    auto it = Commands().find(words[0] + " " + words[1]);
    if (it != Commands().end()) cmd = &it->second, verbWords = 2;
  }
  if (!cmd) {
    auto it = Commands().find(words[0]);
    if (it != Commands().end()) cmd = &it->second, verbWords = 1;
  }
  if (!cmd) return EndCommand(ctx_.Fail("unknown command \"" + words[0] + "\""));
  std::string verb = verbWords == 2 ? words[0] + " " + words[1] : words[0];
  ScriptArgs args(verb, std::vector<std::string>(words.begin() + static_cast<long>(verbWords), words.end()));
  if (!Accepts(cmd->syntax, args.size()))
    return EndCommand(ctx_.Fail("\"" + line + "\": expected " + verb + (cmd->syntax.usage.empty() ? "" : " " + cmd->syntax.usage)));
  if (cmd->handler) return EndCommand(cmd->handler(ctx_, args));
  // The coroutine starts suspended, so it needs this first resume to do anything. If it ends
  // without waiting, the command costs no frame; otherwise task_ stays set and Step carries on.
  task_ = cmd->stepper(ctx_, std::move(args));
  if (task_.Resume()) EndCommand(task_.ok());
}

}  // namespace hr
