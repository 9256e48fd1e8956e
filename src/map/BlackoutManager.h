#pragma once
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"

namespace hr {

class SpriteRenderer;

// The day clock. While enabled it ticks every 0.4 s of engine time: dusk raises the night level
// (GamePlay::BlackoutColor's alpha) by 1 a tick from 1201 to 1400, dawn lowers it from 1801 to
// 2000, and tick 2001 ends the day (clock 0) and pays one loan instalment (debt - 2000, cash
// - 3000, the cash may go below 0). Every tick raises GamePlay::BlackoutEvent after the level.
// The clock and the debt are read from "dtm" and "cdt" at the first enabling only and kept in
// memory; "dtm" is written at every tick and every disabling. The own SpriteRenderer is the night overlay, shown
// only on the road (scene 2), checked at every enabling and every scene load. The loan panel keeps its own copy of the debt, so the two are
// never alive together: the day clock lives with the vehicle manager, which the garage ends.
class BlackoutManager : public Component {
  HR_COMPONENT(BlackoutManager)

 public:
  Ref<SpriteRenderer> BlackoutRenderer;  // the own overlay, looked up at the first enabling
  // The part (0..1) of the night level the overlay darkens with. The road's backdrops carry a
  // darkness of their own below their lit windows, so the overlay over everything takes less.
  float OverlayShare = 1;
  float TriggerTime = 0;                 // engine clock (s) after which the next tick is due
  int32_t TimeAmount = 0;                // the day clock, ticks 0–2000
  int32_t CreditAmount = 0;              // the debt as this clock knows it

  static constexpr float kTickSeconds = 0.4f;
  static constexpr int32_t kInstalment = 2000;  // debt repaid per day
  static constexpr int32_t kInstalmentCost = 3000;  // cash taken per day

  // One tick from clock `clock` (before the tick) at night level `alpha`.
  struct Tick {
    int32_t clock;     // after the tick: 0 when the day ended
    uint8_t alpha;     // the night level after the tick
    bool dayEnded;
  };
  static Tick Next(int32_t clock, uint8_t alpha);
  // The debt after a day end, never below 0.
  static int32_t DebtAfterDay(int32_t debt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowOverlay();
  void RunTick();
  void Paint();

  bool loaded_ = false;  // "dtm" and "cdt" have been read
};

}  // namespace hr
