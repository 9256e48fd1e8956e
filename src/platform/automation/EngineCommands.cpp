// The engine's own automation commands: advancing, scenes, fields, preferences, app notifications.
#include <cmath>
#include <cstdlib>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/ValueText.h"

namespace hr {
namespace {

bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == 0;
}

bool ParseInt(const std::string& s, int32_t& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || !end || *end || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

std::string PrefText(const std::string& key) {
  Prefs& p = Engine::Get().prefs();
  if (!p.HasKey(key)) return "absent";
  return p.IsInt(key) ? std::to_string(p.GetInt(key)) : p.GetString(key);
}

struct EngineCommands {
  EngineCommands() {
    using C = ScriptRunner::Context;
    using A = const std::vector<std::string>&;
    ScriptRunner::Register("frames", 1, [](C& c, A a) {
      int32_t n;
      if (!ParseInt(a[0], n) || n < 0) return c.Fail("frames: expected a count");
      for (int i = 0; i < n; ++i) c.Frame();
      return true;
    });
    ScriptRunner::Register("seconds", 1, [](C& c, A a) {
      double s;
      if (!ParseNumber(a[0], s) || s < 0) return c.Fail("seconds: expected a duration");
      c.Frame();  // boots the first scene when needed, so the clock below is the running one
      double until = Engine::Get().clock() + s - Engine::Get().config().frameTime;
      while (Engine::Get().clock() + 1e-9 < until) c.Frame();
      return true;
    });
    ScriptRunner::Register("scene", 1, [](C& c, A a) {
      c.Frame();
      double limit = Engine::Get().clock() + 10.0;
      while (Engine::Get().scenes().activeScene() != a[0]) {
        if (Engine::Get().clock() > limit) return c.Expect(false, "scene " + a[0], Engine::Get().scenes().activeScene());
        c.Frame();
      }
      return c.Expect(true, "scene " + a[0], "");
    });
    ScriptRunner::Register("expect scene", 1, [](C& c, A a) {
      const std::string& s = Engine::Get().scenes().activeScene();
      return c.Expect(s == a[0], "scene " + a[0], s);
    });
    ScriptRunner::Register("expect field", 2, [](C& c, A a) {
      // PATH:Type.Field
      size_t colon = a[0].rfind(':');
      size_t dot = colon == std::string::npos ? std::string::npos : a[0].find('.', colon);
      if (dot == std::string::npos) return c.Fail("expect field: expected PATH:Type.Field");
      std::string path = a[0].substr(0, colon), type = a[0].substr(colon + 1, dot - colon - 1), field = a[0].substr(dot + 1);
      GameObject* o = GameObject::FindPath(path);
      if (!o) return c.Expect(false, "field " + a[0] + " " + a[1], "no object");
      const TypeInfo* t = TypeRegistry::Find(type);
      Component* comp = t ? o->GetComponent(*t) : nullptr;
      if (!comp) return c.Expect(false, "field " + a[0] + " " + a[1], "no " + type);
      const FieldInfo* f = comp->GetTypeInfo()->FindField(field);
      if (!f) return c.Expect(false, "field " + a[0] + " " + a[1], "no field " + field);
      void* addr = f->addr(static_cast<Object*>(comp));
      return c.Expect(ValueText::Matches(*f->type, addr, a[1]), "field " + a[0] + " " + a[1], ValueText::Format(*f->type, addr));
    });
    ScriptRunner::Register("expect pref", 2, [](C& c, A a) {
      std::string got = PrefText(a[0]);
      return c.Expect(got == a[1], "pref " + a[0] + " " + a[1], got);
    });
    ScriptRunner::Register("set pref", 2, [](C&, A a) {
      int32_t n;
      if (ParseInt(a[1], n)) Engine::Get().prefs().SetInt(a[0], n);
      else Engine::Get().prefs().SetString(a[0], a[1]);
      return true;
    });
    ScriptRunner::Register("set text-pref", 2, [](C&, A a) {
      Engine::Get().prefs().SetString(a[0], a[1]);
      return true;
    });
    ScriptRunner::Register("delete pref", 1, [](C&, A a) {
      Engine::Get().prefs().DeleteKey(a[0]);
      return true;
    });
    ScriptRunner::Register("pause", 0, [](C&, A) {
      Engine::Get().SendPause(true);
      return true;
    });
    ScriptRunner::Register("resume", 0, [](C&, A) {
      Engine::Get().SendPause(false);
      return true;
    });
    ScriptRunner::Register("quit", 0, [](C&, A) {
      Engine::Get().RequestQuit();
      return true;
    });
  }
} engineCommands;

}  // namespace
}  // namespace hr
