// Automation commands that work screens the way a player does: every touch goes through the
// same routing as real pointers, so hidden or covered controls fail as they would for a player.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/automation/ScriptLookup.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/render/PointerInput.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace hr {
namespace {

using C = ScriptRunner::Context;
using A = const ScriptArgs&;

constexpr int32_t kTapPointer = 1000;   // taps, drags and slider moves
constexpr int32_t kFirstHeld = 1001;    // each held touch its own id from here
constexpr int kDragSteps = 6;           // moves a drag is split into, one frame each

// Held touches by object path; a relaunch ends every touch.
std::map<std::string, int32_t>& Held() {
  static std::map<std::string, int32_t> held;
  return held;
}

void Push(int32_t id, PointerSample::Phase phase, Vector2 at) { PointerInput::Get().Push({id, phase, at}); }

bool TakesTouches(const GameObject& o) {
  std::vector<Graphic*> graphics;
  o.GetComponents(graphics);
  for (Graphic* g : graphics)
    if (g->enabled() && g->raycastTarget) return true;
  return false;
}

// Why a player cannot touch the control at `at` (its centre unless given), or "" when they can.
std::string Unreachable(const std::string& path, Vector2& at, const Vector2* point = nullptr) {
  GameObject* o = ScriptLookup::FindObject(path);
  if (!o) return "no object at that path";
  if (!o->activeInHierarchy()) return "the object is hidden";
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (!rt) return "not a screen element (no rect)";
  at = point ? *point : rt->ScreenCenter();
  PointerRouter::Hit hit = PointerRouter::Raycast(at);
  if (!hit.blocker) return "nothing takes a touch there";
  bool inside = hit.blocker == o || hit.blocker->IsDescendantOf(o);
  // A caption or icon that takes no touches itself passes them to the control around it.
  bool around = o->IsDescendantOf(hit.blocker) && !TakesTouches(*o);
  if (!inside && !around) {
    if (o->IsDescendantOf(hit.blocker)) return "takes no touch there (it reaches " + hit.blocker->Path() + ")";
    return "covered by " + hit.blocker->Path();
  }
  if (!hit.object) return "not interactable now";
  return "";
}

// Finds the control and the screen point a player would touch, or fails saying why not.
bool Reach(C& c, const std::string& verb, const std::string& path, Vector2& at, const Vector2* point = nullptr) {
  const std::string why = Unreachable(path, at, point);
  return why.empty() || c.Fail(verb + " " + path + ": " + why);
}

// The picture an object shows: its sprite renderer's, else its image's.
bool ReadSprite(A k, std::string& v) {
  GameObject* o = ScriptLookup::FindObject(k[0]);
  if (!o) return v = "no object", true;
  Sprite* s = nullptr;
  if (auto* r = o->GetComponent<SpriteRenderer>()) s = r->sprite;
  else if (auto* i = o->GetComponent<Image>()) s = i->sprite;
  else return v = "no sprite renderer or image", true;
  v = s ? s->name() : "none";
  return true;
}

struct UiCommands {
  UiCommands() {
    ScriptRunner::AddRelaunchHook([] { Held().clear(); });
    ScriptRunner::RegisterSteps("tap", {1, 1, "PATH"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      co_await ScriptSteps::Frame{};
      Vector2 at;
      if (!Reach(c, "tap", a[0], at)) co_return false;
      Push(kTapPointer, PointerSample::Phase::Down, at);
      co_await ScriptSteps::Frame{};
      Push(kTapPointer, PointerSample::Phase::Up, at);
      co_await ScriptSteps::Frame{};
      co_return true;
    });
    ScriptRunner::RegisterSteps("press", {1, 1, "PATH"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      co_await ScriptSteps::Frame{};
      if (Held().count(a[0])) co_return c.Fail("press " + a[0] + ": already held");
      Vector2 at;
      if (!Reach(c, "press", a[0], at)) co_return false;
      int32_t id = kFirstHeld;
      for (auto& [p, held] : Held()) id = std::max(id, held + 1);
      Held()[a[0]] = id;
      Push(id, PointerSample::Phase::Down, at);
      co_await ScriptSteps::Frame{};
      co_return true;
    });
    ScriptRunner::RegisterSteps("release", {1, 1, "PATH"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      auto it = Held().find(a[0]);
      if (it == Held().end()) co_return c.Fail("release " + a[0] + ": not held");
      int32_t id = it->second;
      Held().erase(it);
      Vector2 at;
      GameObject* o = ScriptLookup::FindObject(a[0]);
      RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
      if (rt) at = rt->ScreenCenter();
      Push(id, PointerSample::Phase::Up, at);
      co_await ScriptSteps::Frame{};
      co_return true;
    });
    ScriptRunner::RegisterSteps("drag", {3, 3, "PATH DX DY"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      float dx, dy;
      if (!a.Float(1, dx) || !a.Float(2, dy)) co_return c.Fail("drag: expected PATH DX DY (pixels)");
      co_await ScriptSteps::Frame{};
      Vector2 at;
      if (!Reach(c, "drag", a[0], at)) co_return false;
      Push(kTapPointer, PointerSample::Phase::Down, at);
      co_await ScriptSteps::Frame{};
      for (int i = 1; i <= kDragSteps; ++i) {
        Push(kTapPointer, PointerSample::Phase::Move, at + Vector2{dx, dy} * (static_cast<float>(i) / kDragSteps));
        co_await ScriptSteps::Frame{};
      }
      Push(kTapPointer, PointerSample::Phase::Up, at + Vector2{dx, dy});
      co_await ScriptSteps::Frame{};
      co_return true;
    });
    ScriptRunner::RegisterSteps("slider", {2, 2, "PATH VALUE"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      float v;
      if (!a.Float(1, v)) co_return c.Fail("slider: expected PATH VALUE");
      co_await ScriptSteps::Frame{};
      GameObject* o = ScriptLookup::FindObject(a[0]);
      Slider* s = o ? o->GetComponent<Slider>() : nullptr;
      if (!s) co_return c.Fail("slider " + a[0] + ": no slider at that path");
      Vector2 at = s->ScreenPointFor(v);
      if (!Reach(c, "slider", a[0], at, &at)) co_return false;
      Push(kTapPointer, PointerSample::Phase::Down, at);
      co_await ScriptSteps::Frame{};
      Push(kTapPointer, PointerSample::Phase::Up, at);
      co_await ScriptSteps::Frame{};
      float want = s->wholeNumbers ? std::round(v) : v;
      co_return c.Expect(std::fabs(s->value - want) < 1e-3f, "slider " + a[0] + " " + a[1], std::to_string(s->value));
    });
    ScriptRunner::RegisterValue("sprite", {1, 1, "PATH NAME"}, ReadSprite);
    // Lays screens out for another window size in pixels (a phone's, for the browser test).
    ScriptRunner::RegisterSteps("screen", {2, 2, "WIDTH HEIGHT"}, [](C& c, ScriptArgs a) -> ScriptSteps {
      int w = std::atoi(a[0].c_str()), h = std::atoi(a[1].c_str());
      if (w <= 0 || h <= 0) co_return c.Fail("screen: expected two positive pixel sizes");
      UiSystem::Get().OverrideScreenSize(w, h);
      co_await ScriptSteps::Frame{};
      co_return true;
    });
    // Where a player touches the control, as fractions of the screen from the top left (screen
    // points count up from the bottom)
    // ("0.836 0.610"), or why they cannot; the browser test taps there.
    ScriptRunner::RegisterValue("spot", {1, 1, "PATH \"X Y\""}, [](A k, std::string& v) {
                                  Vector2 at;
                                  v = Unreachable(k[0], at);
                                  if (!v.empty()) return true;
                                  const Vector2 size = UiSystem::ScreenSize();
                                  char buf[48];
                                  std::snprintf(buf, sizeof buf, "%.4f %.4f", at.x / size.x, 1.0f - at.y / size.y);
                                  v = buf;
                                  return true;
                                }, {}, true);
    // What a tap on the control would meet: "reachable", or why it would fail ("covered by …").
    ScriptRunner::RegisterValue("touch", {1, 1, "PATH \"REASON\""}, [](A k, std::string& v) {
                                  Vector2 at;
                                  v = Unreachable(k[0], at);
                                  if (v.empty()) v = "reachable";
                                  return true;
                                }, {}, true);
    ScriptRunner::RegisterValue("text", {1, 1, "PATH \"TEXT\""}, [](A k, std::string& v) {
                                  GameObject* o = ScriptLookup::FindObject(k[0]);
                                  Text* t = o ? o->GetComponent<Text>() : nullptr;
                                  if (o && !t) t = o->GetComponentInChildren<Text>(true);
                                  v = t ? t->text : o ? "no text label" : "no object";
                                  return true;
                                }, {}, true);
  }
} uiCommands;

}  // namespace
}  // namespace hr
