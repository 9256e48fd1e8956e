/*
 * One alpha value, alpha_, drives the whole backdrop: the fade routines step it once per frame and
 * Paint turns it into renderer colours. Awake saves the authored tints before the first Paint,
 * because Paint overwrites the colours they are read from. fadingOut_ hands control from the
 * fade-in to the fade-out, which ends by destroying the object.
 */
#include "scenery/Scenery.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(Scenery, Component) {
  t.Field("RendererList", &Scenery::RendererList);
  t.Field("LitList", &Scenery::LitList);
  t.Field("EventName", &Scenery::EventName);
  t.Field("EventParent", &Scenery::EventParent);
  t.Field("EventTransform", &Scenery::EventTransform);
  t.Op("Fade", &Scenery::Fade);
  t.Op("CreateEvent", &Scenery::CreateEvent);
}

void Scenery::Awake() {
  tints_.clear();
  for (const Ref<SpriteRenderer>& r : RendererList) tints_.push_back(r ? r->color : Color::White());
  alpha_ = 0;
  Paint();  // invisible until the first step, so a new backdrop never flashes in whole
}

void Scenery::Start() {
  // A backdrop told to fade before it started skips the fade-in.
  if (!fadingOut_) StartRoutine(FadeIn());
}

// A frame of 1/30 s moves two steps, so 254 rising gives 256, clamped to 255; a whole fade lasts
// 4.25 s.
float Scenery::StepAlpha(float alpha, float dt, bool rising) {
  const float step = kStepsPerSecond * dt;
  return std::clamp(rising ? alpha + step : alpha - step, 0.0f, kFadeSteps);
}

Routine Scenery::FadeIn() {
  // A fade-out started meanwhile takes over from the alpha reached.
  while (!fadingOut_ && alpha_ < kFadeSteps) {
    co_await NextFrame{};
    // Fade may have been called during the wait, and a rising step now would work against the
    // fade-out.
    if (fadingOut_) break;
    alpha_ = StepAlpha(alpha_, Time::deltaTime(), true);
    Paint();
  }
}

void Scenery::Fade() {
  // A second routine would step the same alpha too and double the speed.
  if (fadingOut_) return;
  fadingOut_ = true;
  StartRoutine(FadeOut());
}

Routine Scenery::FadeOut() {
  while (alpha_ > 0) {
    co_await NextFrame{};
    alpha_ = StepAlpha(alpha_, Time::deltaTime(), false);
    Paint();
  }
  GameObject::Destroy(&gameObject());
}

void Scenery::Paint() {
  const float a = alpha_ / kFadeSteps;
  for (size_t i = 0; i < RendererList.size() && i < tints_.size(); ++i)
    if (SpriteRenderer* r = RendererList[i].get()) {
      Color c = tints_[i];
      // Scaling starts from the saved tint, not the current colour, or the fade would compound
      // every frame. An authored alpha of 0.5 at step 51 gives 0.5 × 0.2 = 0.1.
      c.a *= a;
      r->color = c;
    }
  const Color lit = LitTint();
  for (const Ref<SpriteRenderer>& r : LitList)
    if (r) r->color = lit;
}

Color Scenery::LitTint() const {
  Color c = ToColor(GamePlay::BlackoutColor);
  c.a *= alpha_ / kFadeSteps;
  return c;
}

void Scenery::CreateEvent() {
  if (!Spawns(EventName, Random::value())) return;
  StartRoutine(InstantiateWhenPresent(EventTransform, EventName, EventParent.get()));
}

}  // namespace hr
