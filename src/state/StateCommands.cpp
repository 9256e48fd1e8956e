#include "state/StateCommands.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "platform/automation/ScriptRunner.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {
namespace {

bool ParseInt(const std::string& s, int32_t& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

std::string Join(const std::vector<int32_t>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

// GamePlay members by name, as text.
const std::map<std::string, std::function<std::string()>>& PlayMembers() {
  static const std::map<std::string, std::function<std::string()>> m = {
      {"SceneID", [] { return std::to_string(GamePlay::SceneID); }},
      {"LastSceneID", [] { return std::to_string(GamePlay::LastSceneID); }},
      {"VehicleID", [] { return std::to_string(GamePlay::VehicleID); }},
      {"TrailerID", [] { return std::to_string(GamePlay::TrailerID); }},
      {"NodeID", [] { return std::to_string(GamePlay::NodeID); }},
      {"TargetID", [] { return std::to_string(GamePlay::TargetID); }},
      {"CategoryID", [] { return std::to_string(GamePlay::CategoryID); }},
      {"CargoAmount", [] { return std::to_string(GamePlay::CargoAmount); }},
      {"TrackList", [] { return Join(GamePlay::TrackList); }},
      {"SceneryList", [] { return Join(GamePlay::SceneryList); }},
      {"IsCrash", [] { return std::string(GameData::IsCrash ? "true" : "false"); }},
  };
  return m;
}

struct AutoRegister {
  AutoRegister() { StateCommands::Register(); }
} autoRegister;

}  // namespace

void StateCommands::Register() {
  using C = ScriptRunner::Context;
  using A = const std::vector<std::string>&;
  ScriptRunner::Register("expect var", 2, [](C& c, A a) {
    int32_t want;
    if (!ParseInt(a[1], want)) return c.Fail("expect var: expected an integer");
    int32_t got = GameData::GetValue(a[0]);
    return c.Expect(got == want, "var " + a[0] + " " + a[1], std::to_string(got));
  });
  ScriptRunner::Register("expect cash", 1, [](C& c, A a) {
    int32_t want;
    if (!ParseInt(a[0], want)) return c.Fail("expect cash: expected an integer");
    int32_t got = GameData::GetCash();
    return c.Expect(got == want, "cash " + a[0], std::to_string(got));
  });
  ScriptRunner::Register("expect play", 2, [](C& c, A a) {
    auto it = PlayMembers().find(a[0]);
    if (it == PlayMembers().end()) return c.Fail("expect play: no member " + a[0]);
    std::string got = it->second();
    return c.Expect(got == a[1], "play " + a[0] + " " + a[1], got);
  });
  ScriptRunner::Register("set var", 2, [](C& c, A a) {
    int32_t v;
    if (!ParseInt(a[1], v)) return c.Fail("set var: expected an integer");
    GameData::SetValue(a[0], v);
    return true;
  });
  ScriptRunner::Register("add cash", 1, [](C& c, A a) {
    int32_t v;
    if (!ParseInt(a[0], v)) return c.Fail("add cash: expected an integer");
    GameData::SetCash(v);
    return true;
  });
}

}  // namespace hr
