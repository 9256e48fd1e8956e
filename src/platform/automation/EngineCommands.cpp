// The engine's own automation commands: advancing, scenes, preferences, app notifications, the
// random seed and the device services.
#include <cstdlib>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/device/ButtonInput.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneManager.h"

namespace hr {
namespace {

using C = ScriptRunner::Context;
using A = const ScriptArgs&;

// A missing key reads as "absent", so a script can expect that word after a delete.
std::string PrefText(const std::string& key) {
  Prefs& p = Engine::Get().prefs();
  if (!p.HasKey(key)) return "absent";
  return p.IsInt(key) ? std::to_string(p.GetInt(key)) : p.GetString(key);
}

// Reports the reason that a failed typed read left in the arguments.
bool Done(C& c, A a) { return c.Fail(a.error()); }

// The one instance, engineCommands, exists for its constructor, which registers the commands
// during static initialisation. Engine services are fetched inside the handlers, so they are not
// touched until a command runs.
struct EngineCommands {
  EngineCommands() {
    // The step handlers are coroutines and take ScriptArgs by value: the coroutine keeps its own
    // copy while suspended between frames. The context is a reference and must outlive the steps.
    ScriptRunner::RegisterSteps("frames", {1, 1, "N"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      int32_t n;
      if (!a.Int(0, n) || n < 0) co_return c.Fail("frames: expected a count");
      // A count of 0 finishes without waiting for a frame.
      for (int i = 0; i < n; ++i) co_await ScriptSteps::Frame{};
      co_return true;
    });
    ScriptRunner::RegisterSteps("seconds", {1, 1, "S"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      double s;
      if (!a.Number(0, s) || s < 0) co_return c.Fail("seconds: expected a duration");
      co_await ScriptSteps::Frame{};  // boots the first scene when needed, so the clock below is the running one
      // One frameTime is taken off because the frame awaited above already counts. If the clock
      // moves 0.25 per frame, "seconds 1" sets until 0.75 ahead and waits three more frames, four
      // in all; "seconds 0" still costs one. The 1e-9 keeps rounding in the summed clock from
      // adding a frame.
      double until = Engine::Get().clock() + s - Engine::Get().config().frameTime;
      while (Engine::Get().clock() + 1e-9 < until) co_await ScriptSteps::Frame{};
      co_return true;
    });
    // Waits for a scene to become active instead of loading it. One frame passes even when the
    // scene is already active.
    ScriptRunner::RegisterSteps("scene", {1, 1, "NAME"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      co_await ScriptSteps::Frame{};
      // The limit is ten seconds of engine clock, not of wall time, and is taken after the first
      // frame.
      double limit = Engine::Get().clock() + 10.0;
      while (Engine::Get().scenes().activeScene() != a[0]) {
        // Running out of time is reported as a failed expectation, with the wanted scene and the
        // one active at that moment.
        if (Engine::Get().clock() > limit) co_return c.Expect(false, "scene " + a[0], Engine::Get().scenes().activeScene());
        co_await ScriptSteps::Frame{};
      }
      co_return c.Expect(true, "scene " + a[0], "");
    });
    // The same word as a value reads the active scene at once, without the wait above.
    ScriptRunner::RegisterValue("scene", {0, 0, "NAME"}, [](A, std::string& v) {
                                  v = Engine::Get().scenes().activeScene();
                                  return true;
                                });
    ScriptRunner::RegisterValue("pref", {1, 1, "KEY VALUE"}, [](A k, std::string& v) {
                                  v = PrefText(k[0]);
                                  return true;
                                });
    ScriptRunner::Register("set pref", {2, 2, "KEY VALUE"}, [](C&, A a) {
      int32_t n;
      // The text decides the stored type: "5" is saved as an integer, while "5.0" or "3000000000",
      // which does not fit 32 bits, is saved as a string.
      if (ScriptArgs::ParseInt(a[1], n)) Engine::Get().prefs().SetInt(a[0], n);
      else Engine::Get().prefs().SetString(a[0], a[1]);
      return true;
    });
    // Keeps digits as text: "007" stays "007" here, where "set pref" would store the integer 7.
    ScriptRunner::Register("set text-pref", {2, 2, "KEY TEXT"}, [](C&, A a) {
      Engine::Get().prefs().SetString(a[0], a[1]);
      return true;
    });
    ScriptRunner::Register("delete pref", {1, 1, "KEY"}, [](C&, A a) {
      Engine::Get().prefs().DeleteKey(a[0]);
      return true;
    });
    ScriptRunner::Register("pause", {0, 0, ""}, [](C&, A) {
      Engine::Get().SendPause(true);
      return true;
    });
    ScriptRunner::Register("resume", {0, 0, ""}, [](C&, A) {
      Engine::Get().SendPause(false);
      return true;
    });
    ScriptRunner::Register("quit", {0, 0, ""}, [](C&, A) {
      Engine::Get().RequestQuit();
      return true;
    });
    ScriptRunner::Register("seed", {1, 1, "N"}, [](C& c, A a) {
      char* end = nullptr;
      // A seed has 64 bits, so the 32-bit ParseInt would be too narrow.
      uint64_t n = std::strtoull(a[0].c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps the value round, so a leading '-' is refused by
      // hand; *end catches trailing characters.
      if (a[0].empty() || a[0][0] == '-' || *end) return c.Fail("seed: expected a whole number");
      Random::Seed(n);
      return true;
    });
    ScriptRunner::Register("network", {1, 1, "on|off"}, [](C& c, A a) {
      size_t on;
      // The order of the choices matters: the index becomes the override, 0 for off and 1 for on.
      if (!a.Choice(0, {"off", "on"}, on)) return Done(c, a);
      DeviceInfo::Get().SetNetworkOverride(static_cast<int>(on));
      return true;
    });
    ScriptRunner::RegisterValue("url", {0, 0, "TEXT"}, [](A, std::string& v) {
                                  v = DeviceInfo::Get().lastOpenedURL();
                                  return true;
                                }, {}, true);
    ScriptRunner::RegisterValue("urls", {0, 0, "N"}, [](A, std::string& v) {
                                  v = std::to_string(DeviceInfo::Get().openedURLCount());
                                  return true;
                                });
    // Keys and controllers go in through the same calls as the window's events.
    ScriptRunner::Register("key", {2, 2, "NAME down|up"}, [](C& c, A a) {
      size_t down;
      // "up" is listed first so that index 1 means down.
      if (!a.Choice(1, {"up", "down"}, down)) return Done(c, a);
      ButtonInput::Get().SetKey(a[0], down == 1);
      return true;
    });
    ScriptRunner::Register("pad", {2, 2, "BUTTON down|up | AXIS VALUE"}, [](C& c, A a) {
      // The second word tells a button from an axis: down or up presses or releases, and other
      // words must read as a number.
      if (a[1] == "down" || a[1] == "up") {
        ButtonInput::Get().SetButton(a[0], a[1] == "down");
        return true;
      }
      float v;
      if (!a.Float(1, v)) return c.Fail("pad: expected BUTTON down|up or AXIS VALUE (-1 to 1)");
      ButtonInput::Get().SetAxis(a[0], v);
      return true;
    });
    ScriptRunner::RegisterValue("key", {1, 1, "NAME true|false"}, [](A k, std::string& v) {
      v = ButtonInput::Get().key(k[0]) ? "true" : "false";
      return true;
    });
    ScriptRunner::RegisterValue("button", {1, 1, "NAME true|false"}, [](A k, std::string& v) {
      v = ButtonInput::Get().button(k[0]) ? "true" : "false";
      return true;
    });
    ScriptRunner::RegisterValue("axis", {1, 1, "NAME VALUE"}, [](A k, std::string& v) {
      // to_string writes six decimals, so 0.5 reads "0.500000"; Comparison still finds it equal to
      // 0.5 because it compares numbers.
      v = std::to_string(ButtonInput::Get().axis(k[0]));
      return true;
    });
  }
} engineCommands;

}  // namespace
}  // namespace hr
