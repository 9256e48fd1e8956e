/*
 * Runs the recovery screen as two steps told apart by IsVehicle. In the cash step Enter and Delete
 * edit the text of CashText, and the first Proceed turns it into cash and shows the vehicle panel.
 * In the vehicle step Next moves ListIndex and Mark flips the ownership variable of the entry on
 * show, until the second Proceed removes the old keys and loads the garage. Choices go straight
 * into GameData as they are made.
 */
#include "state/RecoverManager.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/device/Prefs.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(RecoverManager, Component) {
  t.Field("TitleText", &RecoverManager::TitleText);
  t.Field("CashText", &RecoverManager::CashText);
  t.Field("CashPanel", &RecoverManager::CashPanel);
  t.Field("VehiclePanel", &RecoverManager::VehiclePanel);
  t.Field("MarkButton", &RecoverManager::MarkButton);
  t.Field("MarkSprite", &RecoverManager::MarkSprite);
  t.Field("UnmarkSprite", &RecoverManager::UnmarkSprite);
  t.Field("VehicleList", &RecoverManager::VehicleList);
  t.Field("IsVehicle", &RecoverManager::IsVehicle);
  t.Field("ListIndex", &RecoverManager::ListIndex);
  t.Op("Enter", &RecoverManager::Enter);
  t.Op("Delete", &RecoverManager::Delete);
  t.Op("Proceed", &RecoverManager::Proceed);
  t.Op("Next", &RecoverManager::Next);
  t.Op("Mark", &RecoverManager::Mark);
}

namespace {

// The amount typed, or 99999 when the text is not a decimal integer.
int32_t TypedCash(const std::string& text) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use without reporting an error, so the end
  // check is what turns "12a" away; a number beyond int32_t comes back as an error.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return 99999;
  return value;
}

}  // namespace

void RecoverManager::Start() {
  if (TitleText) TitleText->text = GamePlay::GetContent("ntc_15");
}

std::string RecoverManager::OwnershipKey(int32_t index) {
  // Index 11 gives "11_bvh"; index 12 gives 12 - 11 = 1, so "1_btr". Trailer ids therefore start
  // at 1, vehicle ids at 0.
  return index < kVehicleCount ? GameData::Key(index, "_bvh") : GameData::Key(index - (kVehicleCount - 1), "_btr");
}

void RecoverManager::Enter(const std::string& _number) {
  if (!CashText) return;
  std::string& text = CashText->text;
  // A lone "0" is replaced, not extended: "0", then 5, then 0 gives "50", without a leading zero.
  if (text == "0") text = _number;
  else if (text.size() <= 4) text += _number;  // at most five digits
}

void RecoverManager::Delete() {
  if (CashText) CashText->text = "0";
}

void RecoverManager::Proceed() {
  if (IsVehicle) {
    Prefs& prefs = Engine::Get().prefs();
    // While either key exists, GameDataManager::Start reports the progress as lost again at the
    // next launch.
    for (const char* key : {"GameData", "ReserveData"})
      if (prefs.HasKey(key)) prefs.DeleteKey(key);
    Engine::Get().scenes().LoadScene(SceneList::kGarage);  // direct: scene number and registry stay
    return;
  }
  IsVehicle = true;
  GameData::SetCash(TypedCash(CashText ? CashText->text : ""));
  if (CashPanel) CashPanel->SetActive(false);
  if (VehiclePanel) VehiclePanel->SetActive(true);
  ShowEntry(true);
  if (TitleText) TitleText->text = GamePlay::GetContent("ntc_16");
}

void RecoverManager::Next(int32_t _value) {
  const int32_t count = static_cast<int32_t>(VehicleList.size());
  if (count == 0) return;
  // ShowEntry works on ListIndex, so the old entry has to be hidden before the index moves.
  ShowEntry(false);
  ListIndex += _value;
  // Wraps to the far end whatever the step: with 5 entries, 4 + 1 gives 0 and 0 - 1 gives 4.
  if (ListIndex < 0) ListIndex = count - 1;
  else if (ListIndex >= count) ListIndex = 0;
  ShowEntry(true);
}

void RecoverManager::Mark() {
  const std::string key = OwnershipKey(ListIndex);
  const bool nowOwned = GameData::GetValue(key) <= 0;
  GameData::SetValue(key, nowOwned ? 1 : 0);
  ShowMark(nowOwned);
}

void RecoverManager::ShowEntry(bool visible) {
  if (ListIndex >= 0 && ListIndex < static_cast<int32_t>(VehicleList.size()))
    if (GameObject* entry = VehicleList[ListIndex].get()) entry->SetActive(visible);
  // Showing an entry also refreshes the mark button, so the sprite follows the stored ownership
  // after each step.
  if (visible) ShowMark(GameData::GetValue(OwnershipKey(ListIndex)) != 0);
}

void RecoverManager::ShowMark(bool owned) {
  if (MarkButton) MarkButton->sprite = owned ? MarkSprite : UnmarkSprite;
}

}  // namespace hr
