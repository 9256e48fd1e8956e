/*
 * Gives scripts commands to read and change the game variables, cash, play time and shared play
 * state. Register adds the type resolvers, the readable values and the commands, and runs by
 * itself through a static object. Values leave as text and arrive as text, so the helpers at the
 * top convert lists, colours and seconds. The `play` and `set play` commands both go through the
 * PlayMembers table, which pairs a member's name with its reader and, where writing is allowed,
 * its writer.
 */
#include "state/StateCommands.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "platform/automation/ScriptLookup.h"
#include "platform/automation/ScriptRunner.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneCalls.h"

namespace hr {
namespace {

using C = ScriptRunner::Context;
using A = const ScriptArgs&;

std::string Join(const std::vector<int32_t>& v) {
  std::string s = "[";
  // The comma goes before each item but the first: 3 and 7 give "[3,7]".
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s + "]";
}

// "[a,b,c]" (spaces allowed, "[]" empty).
bool ReadList(const std::string& text, std::vector<int32_t>& out) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
  // Items gather in a local list, so a bad one leaves `out` unchanged.
  std::vector<int32_t> v;
  std::istringstream in(text.substr(1, text.size() - 2));
  std::string item;
  while (std::getline(in, item, ',')) {
    size_t a = item.find_first_not_of(' '), b = item.find_last_not_of(' ');
    int32_t n;
    // An item of spaces alone is refused, as in "[1, ,2]"; otherwise the outer spaces are cut
    // before parsing.
    if (a == std::string::npos || !ScriptArgs::ParseInt(item.substr(a, b - a + 1), n)) return false;
    v.push_back(n);
  }
  if (v.empty() && text.find_first_not_of("[] ") != std::string::npos) return false;
  out = std::move(v);
  return true;
}

std::string ColorText(Color32 c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

bool ReadColor(const std::string& text, Color32& out) {
  std::istringstream in(text);
  // Read as int because extracting into a uint8_t would take one character, not a number.
  int ch[4];
  for (int& v : ch)
    if (!(in >> v) || v < 0 || v > 255) return false;
  std::string rest;
  // Anything after the fourth channel is refused: "255 0 0 255" is read, "255 0 0 255 1" is not.
  if (in >> rest) return false;
  out = {static_cast<uint8_t>(ch[0]), static_cast<uint8_t>(ch[1]), static_cast<uint8_t>(ch[2]), static_cast<uint8_t>(ch[3])};
  return true;
}

std::string Seconds(float s) {
  char buf[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float, so
  // 12.5 becomes "12.5".
  auto r = std::to_chars(buf, buf + sizeof buf, s);
  return std::string(buf, r.ptr);
}

// A play-state member: its text, and how a text is written back (empty: read only).
struct Member {
  std::function<std::string()> get;
  std::function<bool(const std::string&)> set;
};

Member Int(int32_t& m) {
  // Both functions hold a reference to the variable, which must outlive them; the ones passed here
  // are static members of GamePlay.
  return {[&m] { return std::to_string(m); }, [&m](const std::string& t) { return ScriptArgs::ParseInt(t, m); }};
}
Member List(std::vector<int32_t>& m) {
  return {[&m] { return Join(m); }, [&m](const std::string& t) { return ReadList(t, m); }};
}

const std::map<std::string, Member>& PlayMembers() {
  // Entries with an empty second function can be read but not set. For the containers and the
  // event the text is a count, not the content.
  static const std::map<std::string, Member> m = {
      {"TextContent", {[] { return std::to_string(GamePlay::TextContent.size()); }, {}}},
      {"GameContent", {[] { return std::to_string(GamePlay::GameContent.size()); }, {}}},
      {"BlackoutEvent", {[] { return std::to_string(GamePlay::BlackoutEvent.ListenerCount()); }, {}}},
      {"BlackoutColor", {[] { return ColorText(GamePlay::BlackoutColor); },
                         [](const std::string& t) { return ReadColor(t, GamePlay::BlackoutColor); }}},
      {"TrackList", List(GamePlay::TrackList)},
      {"SceneryList", List(GamePlay::SceneryList)},
      {"SceneID", Int(GamePlay::SceneID)},
      {"LastSceneID", Int(GamePlay::LastSceneID)},
      {"VehicleID", Int(GamePlay::VehicleID)},
      {"TrailerID", Int(GamePlay::TrailerID)},
      {"NodeID", Int(GamePlay::NodeID)},
      {"TargetID", Int(GamePlay::TargetID)},
      {"CategoryID", Int(GamePlay::CategoryID)},
      {"CargoAmount", Int(GamePlay::CargoAmount)},
      {"IsCrash", {[] { return std::string(GameData::IsCrash ? "true" : "false"); },
                   [](const std::string& t) {
                     // Just these two spellings are taken; another text leaves the flag as it is.
                     if (t != "true" && t != "false") return false;
                     GameData::IsCrash = t == "true";
                     return true;
                   }}},
  };
  return m;
}

const Member* FindMember(const std::string& name) {
  auto it = PlayMembers().find(name);
  // The table is static and const, so the pointer stays good after the call.
  return it == PlayMembers().end() ? nullptr : &it->second;
}

struct AutoRegister {
  // Runs during static initialisation, so the commands are registered without a call from
  // elsewhere.
  AutoRegister() { StateCommands::Register(); }
} autoRegister;

// The cash at the script's last `mark cash`, so a play-test can check what a stretch of play
// cost whatever was spent before it.
int32_t& CashMark() {
  // Until the first `mark cash` the mark is 0, so with a cash of 20000 `spent` gives -20000.
  static int32_t mark = 0;
  return mark;
}

}  // namespace

void StateCommands::Register() {
  ScriptLookup::AddTypeResolver([](const std::string& type) { return GamePlay::FindObjectByTypeName(type); });
  // @GamePlay: the object whose SceneCalls switch scenes as GamePlay does.
  ScriptLookup::AddTypeResolver([](const std::string& type) -> Object* {
    // Naming the type is enough to create the object on first use; for other names null says that
    // this resolver has no answer.
    return type == SceneCalls::kObjectName ? &SceneCalls::Object() : nullptr;
  });
  ScriptRunner::RegisterValue("var", {1, 1, "KEY VALUE"}, [](A k, std::string& v) {
                                // The script supplies the key, and the current value goes back as
                                // text in v.
                                v = std::to_string(GameData::GetValue(k[0]));
                                return true;
                              });
  ScriptRunner::RegisterValue("cash", {0, 0, "VALUE"}, [](A, std::string& v) {
                                v = std::to_string(GameData::GetCash());
                                return true;
                              });
  ScriptRunner::RegisterValue("spent", {0, 0, "VALUE"}, [](A, std::string& v) {
                                // Widened before subtracting, as the difference of two int32_t
                                // values may not fit in one. A mark of 20000 and a cash of 18500
                                // give 1500; a gain since the mark comes out negative.
                                v = std::to_string(static_cast<int64_t>(CashMark()) - GameData::GetCash());
                                return true;
                              });
  ScriptRunner::Register("mark cash", {0, 0, ""}, [](C&, A) {
    CashMark() = GameData::GetCash();
    return true;
  });
  ScriptRunner::RegisterValue("playtime", {0, 0, "SECONDS"}, [](A, std::string& v) {
                                v = Seconds(GameData::PlayTime);
                                return true;
                              });
  ScriptRunner::RegisterValue("play", {1, 1, "MEMBER VALUE"}, [](A k, std::string& v) {
                                const Member* m = FindMember(k[0]);
                                // The comma expression puts the message in v and then returns
                                // false, so on failure v carries the reason instead of a value.
                                if (!m) return v = "play: no member " + k[0], false;
                                v = m->get();
                                return true;
                              });
  ScriptRunner::Register("set var", {2, 2, "KEY N"}, [](C& c, A a) {
    int32_t v;
    // Index 1 is N, the second argument. It is parsed before the variable is touched, so a bad
    // number changes nothing.
    if (!a.Int(1, v)) return c.Fail(a.error());
    GameData::SetValue(a[0], v);
    return true;
  });
  ScriptRunner::Register("add cash", {1, 1, "N"}, [](C& c, A a) {
    int32_t v;
    if (!a.Int(0, v)) return c.Fail(a.error());
    // The amount is added and the cash listeners are told, as in play: `add cash -500` takes 500
    // away.
    GameData::SetCash(v);
    return true;
  });
  ScriptRunner::Register("set playtime", {1, 1, "SECONDS"}, [](C& c, A a) {
    float s;
    if (!a.Float(0, s) || s < 0) return c.Fail("set playtime: expected seconds, not below 0");
    // A play time of 0 is accepted here, but a slot saved with it fails SaveData::IsValid and is
    // not loaded at the next start.
    GameData::PlayTime = s;
    return true;
  });
  ScriptRunner::Register("set play", {2, 2, "MEMBER VALUE"}, [](C& c, A a) {
    const Member* m = FindMember(a[0]);
    if (!m) return c.Fail("set play: no member " + a[0]);
    // An empty std::function tests false; calling it would throw, so this check has to come before
    // the write.
    if (!m->set) return c.Fail("set play: " + a[0] + " is read only");
    if (!m->set(a[1])) return c.Fail("set play " + a[0] + ": cannot read \"" + a[1] + "\"");
    return true;
  });
  // Enters a scene the way the game's own loads do (GamePlay::LoadScene), for screens whose way
  // in is not built yet.
  ScriptRunner::Register("load", {2, 2, "SCENE NUMBER"}, [](C& c, A a) {
    int32_t number;
    if (!a.Int(1, number)) return c.Fail(a.error());
    // Name and number are passed on as given, without checking that they belong together. The
    // number has its usual effects: `load Garage 0` also empties the object registry.
    GamePlay::LoadScene(a[0], number);
    return true;
  });
}

}  // namespace hr
