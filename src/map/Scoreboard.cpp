/*
 * Keeps a label in step with the stored cash and adds up play time. OnEnable subscribes and
 * OnDisable drops the subscription, with IsCallback guarding both against running twice; in
 * between, a cash change goes through Changed to Show.
 */
#include "map/Scoreboard.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"

namespace hr {

HR_REGISTER_COMPONENT(Scoreboard, Component) { t.Field("IsCallback", &Scoreboard::IsCallback); }

void Scoreboard::Awake() {
  // Nothing is subscribed before the first enabling, whatever a layout wrote.
  IsCallback = false;
}

void Scoreboard::OnEnable() {
  if (IsCallback) return;
  cash_ = GameData::ListenCash(*this, [this](int32_t cash) { Changed(cash); });
  IsCallback = true;
  // Changes made while disabled were not heard, so the label is refreshed here, through Show and
  // not Changed to stay silent.
  Show(GameData::GetCash());
}

void Scoreboard::OnDisable() {
  if (!IsCallback) return;
  cash_.Reset();
  IsCallback = false;
}

void Scoreboard::Update() { GameData::PlayTime += Time::deltaTime(); }

void Scoreboard::Changed(int32_t cash) {
  Show(cash);
  if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
}

void Scoreboard::Show(int32_t cash) {
  if (auto* label = gameObject().GetComponentInChildren<Text>(true)) label->text = std::to_string(cash);
}

}  // namespace hr
