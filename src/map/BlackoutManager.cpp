#include "map/BlackoutManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Throttle.h"
#include "platform/core/Time.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(BlackoutManager, Component) {
  t.Field("BlackoutRenderer", &BlackoutManager::BlackoutRenderer);
  t.Field("OverlayShare", &BlackoutManager::OverlayShare);
  t.Field("TriggerTime", &BlackoutManager::TriggerTime);
  t.Field("TimeAmount", &BlackoutManager::TimeAmount);
  t.Field("CreditAmount", &BlackoutManager::CreditAmount);
}

namespace {
constexpr int32_t kDuskStart = 1200;   // ticks above this darken …
constexpr int32_t kNightStart = 1400;  // … up to this one
constexpr int32_t kDawnStart = 1800;   // ticks above this lighten …
constexpr int32_t kDayEnd = 2000;      // … up to this one; the next ends the day
constexpr uint8_t kFullNight = 200;
}  // namespace

BlackoutManager::Tick BlackoutManager::Next(int32_t clock, uint8_t alpha) {
  const int32_t t = clock + 1;
  // The level is held to 0–200, so a colour set by hand never wraps past full night.
  if (t > kDuskStart && t <= kNightStart) return {t, static_cast<uint8_t>(std::min<int>(alpha + 1, kFullNight)), false};
  if (t > kDawnStart && t <= kDayEnd) return {t, static_cast<uint8_t>(std::max<int>(alpha - 1, 0)), false};
  if (t > kDayEnd) return {0, alpha, true};
  return {t, alpha, false};
}

int32_t BlackoutManager::DebtAfterDay(int32_t debt) { return std::max(0, debt - kInstalment); }

void BlackoutManager::Awake() { BlackoutRenderer = nullptr; }

void BlackoutManager::OnEnable() {
  if (!loaded_) {
    loaded_ = true;
    TimeAmount = GameData::GetValue("dtm");
    CreditAmount = GameData::GetValue("cdt");
    BlackoutRenderer = gameObject().GetComponent<SpriteRenderer>();
    // A tick is 0.4 s of play, the first one too: a clock made for each trip gains no free tick.
    TriggerTime = Time::time() + kTickSeconds;
    // The clock outlives scene loads while it stays enabled, so the overlay follows each new scene.
    Engine::Get().scenes().sceneLoaded.Subscribe(*this, [this](const std::string&) {
      if (isActiveAndEnabled()) ShowOverlay();
    });
  }
  ShowOverlay();
}

void BlackoutManager::ShowOverlay() {
  if (SpriteRenderer* overlay = BlackoutRenderer.get()) overlay->SetEnabled(GamePlay::SceneID == SceneList::kRouteNumber);
  Paint();
}

void BlackoutManager::OnDisable() { GameData::SetValue("dtm", TimeAmount); }

void BlackoutManager::Update() {
  if (!TriggerDue(TriggerTime, kTickSeconds)) return;
  RunTick();
}

void BlackoutManager::RunTick() {
  const Tick tick = Next(TimeAmount, GamePlay::BlackoutColor.a);
  TimeAmount = tick.clock;
  // Kept current at every tick too, so a save made while the clock runs (a quit) has it.
  GameData::SetValue("dtm", TimeAmount);
  GamePlay::BlackoutColor.a = tick.alpha;
  if (tick.dayEnded && CreditAmount > 0) {
    CreditAmount = DebtAfterDay(CreditAmount);
    GameData::SetValue("cdt", CreditAmount);
    GameData::SetCash(-kInstalmentCost);
  }
  Paint();
  GamePlay::BlackoutEvent.Raise();
}

void BlackoutManager::Paint() {
  if (GamePlay::SceneID != SceneList::kRouteNumber) return;
  if (SpriteRenderer* overlay = BlackoutRenderer.get()) {
    Color c = ToColor(GamePlay::BlackoutColor);
    c.a *= std::clamp(OverlayShare, 0.0f, 1.0f);
    overlay->color = c;
  }
}

}  // namespace hr
