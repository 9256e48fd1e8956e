/*
 * Leads the player from launch to the next scene, keeping each choice in the preference store.
 * Start sets the frame rate, picks a language and loads its texts; a callback at the end of the
 * load refreshes the backup caption. The button calls then move between the panels. Next, when an
 * age answer is already stored, and Agree lead to Proceed, which either creates the backup manager
 * or loads a scene. The static functions do the arithmetic and parsing without touching any of
 * this state.
 */
#include "frontend/PresetManager.h"

#include <array>
#include <charconv>
#include <string_view>

#include "frontend/ContentLoader.h"
#include "frontend/GroupButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/PersistentStorage.h"
#include "platform/device/Prefs.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(PresetManager, Component) {
  t.Field("ReserveDataManager", &PresetManager::ReserveDataManager);
  t.Field("MenuPanel", &PresetManager::MenuPanel);
  t.Field("WelcomePanel", &PresetManager::WelcomePanel);
  t.Field("WatchImage", &PresetManager::WatchImage);
  t.Field("ContinueButton", &PresetManager::ContinueButton);
  t.Field("AgeText", &PresetManager::AgeText);
  t.Field("ContentText", &PresetManager::ContentText);
  t.Field("ReserveText", &PresetManager::ReserveText);
  t.Field("ButtonOn", &PresetManager::ButtonOn);
  t.Field("ButtonOff", &PresetManager::ButtonOff);
  t.Field("ReserveButton", &PresetManager::ReserveButton);
  t.Field("ContentList", &PresetManager::ContentList);
  t.Field("ContentID", &PresetManager::ContentID);
  t.Op("Menu", &PresetManager::Menu);
  t.Op("Backup", &PresetManager::Backup);
  t.Op("Content", &PresetManager::Content);
  t.Op("Next", &PresetManager::Next);
  t.Op("Privacy", &PresetManager::Privacy);
  t.Op("Enter", &PresetManager::Enter);
  t.Op("Delete", &PresetManager::Delete);
  t.Op("Agree", &PresetManager::Agree);
}

namespace {

Prefs& Store() { return Engine::Get().prefs(); }

// Saves with every change, so a choice is handed to storage before a later step leaves the scene.
void SetInt(const char* key, int32_t value) {
  Store().SetInt(key, value);
  Store().Save();
}

bool Showing(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void PresetManager::Start() {
  RefreshRate display = DeviceInfo::Get().refreshRate();
  // A result of 0 means the display gave no usable rate, and the current target is left alone.
  if (int32_t fps = FrameRateFor(display.num, display.den); fps > 0)
    Time::SetTargetFrameRate(fps);
  // Has to come before Download, which reads ContentID.
  ChooseLanguage();
  Download();
}

void PresetManager::ChooseLanguage() {
  Prefs& prefs = Store();
  // A stored id outside the language table (a damaged store) counts as not stored.
  if (prefs.HasKey("Content") && prefs.IsInt("Content")) {
    int32_t stored = prefs.GetInt("Content");
    if (stored >= 0 && stored < kLanguageCount) {
      ContentID = stored;
      return;
    }
  }
  // The guess is stored too, so later starts reuse it even if the device language changes.
  ContentID = ContentIdFor(DeviceInfo::Get().language());
  SetInt("Content", ContentID);
}

void PresetManager::Download() {
  StartRoutine(ContentLoader::Download(ContentID, [this] {
    // Changing the language does not rewrite this caption by itself, so an open menu is refreshed
    // here. A closed one gets its caption when Menu opens it.
    if (Showing(MenuPanel)) ShowReserveCaption();
    // The texts are in: the browser's eviction notice can speak the player's language.
    PersistentStorage::AskToKeep(GamePlay::GetContent("web_1"));
  }));
}

void PresetManager::ShowContentName() {
  if (!ContentText) return;
  // ContentList is filled by the layout and its length may differ from kLanguageCount, so the id
  // is checked against the list itself.
  bool listed = ContentID >= 0 && static_cast<size_t>(ContentID) < ContentList.size();
  ContentText->text = listed ? ContentList[ContentID] : std::string();
}

void PresetManager::ShowReserveCaption() {
  if (ReserveText) ReserveText->text = GamePlay::GetContent("wd_1");
}

void PresetManager::Menu() {
  Show(MenuPanel, true);
  ShowContentName();
  ShowReserveCaption();
  // Only the "on" picture is set here; otherwise the button keeps the sprite it has.
  if (Store().GetInt("Reserve") == 1 && ReserveButton) ReserveButton->sprite = ButtonOn;
}

void PresetManager::Backup() {
  // Read before the store changes, because both the picture and the new value follow from the old
  // one.
  bool wasOn = Store().GetInt("Reserve") != 0;
  if (ReserveButton) ReserveButton->sprite = wasOn ? ButtonOff : ButtonOn;
  SetInt("Reserve", wasOn ? 0 : 1);
}

void PresetManager::Content(int32_t _index) {
  ContentID = StepContent(ContentID, _index, static_cast<int32_t>(ContentList.size()));
  ShowContentName();
  // Stored before the load, so the choice is kept even if the resource does not arrive.
  SetInt("Content", ContentID);
  Download();
}

void PresetManager::Next() {
  Show(MenuPanel, false);
  // Only the presence of the key counts: a stored 0 and a stored 1 both skip the question.
  if (Store().HasKey("COPPA")) {
    Proceed();
    return;
  }
  Show(WelcomePanel, true);
  // Nothing typed yet: the continue button waits for a digit.
  if (ContinueButton && AgeText && (AgeText->text.empty() || AgeText->text == "0")) ContinueButton->Ignore(true);
}

void PresetManager::Enter(const std::string& numberString) {
  if (AgeText) AgeText->text = TypeDigit(AgeText->text, numberString);
  if (ContinueButton) ContinueButton->Ignore(false);
}

void PresetManager::Delete() {
  // "0" stands for nothing typed: TypeDigit replaces it with the next digit, and Next locks the
  // continue button on it.
  if (AgeText) AgeText->text = "0";
  if (ContinueButton) ContinueButton->Ignore(true);
}

void PresetManager::Agree() {
  // Stored before leaving, so the next start skips the question. Without a label the text is
  // empty, which gives 1.
  SetInt("COPPA", CoppaFor(AgeText ? AgeText->text : std::string()));
  Show(WelcomePanel, false);
  Proceed();
}

void PresetManager::Privacy() {
  std::string address = Engine::Get().scenes().settings().GetString("PrivacyUrl");
  if (!address.empty()) DeviceInfo::Get().OpenURL(address);
}

void PresetManager::Proceed() {
  Show(WatchImage, true);
  // The backup manager decides the next scene itself once it has read the file.
  if (Store().GetInt("Reserve") == 1 && ReserveDataManager) {
    ReserveDataManager->Instantiate();
    return;
  }
  Engine::Get().scenes().LoadScene(SceneList::AfterStartup(GameData::IsCrash));
}

int32_t PresetManager::FrameRateFor(int64_t numerator, int64_t denominator) {
  if (numerator <= 0 || denominator <= 0) return 0;
  int64_t hz = RoundRatio(numerator, denominator);
  // 60000/1001 rounds to 60 and stays, exactly 100 stays, 144 becomes 72 and 165 becomes 82.
  if (hz > 100) hz /= 2;
  return static_cast<int32_t>(hz > INT32_MAX ? INT32_MAX : hz);
}

int32_t PresetManager::ContentIdFor(const std::string& language) {
  // Index = content id; id 0 is every language not listed.
  static constexpr std::array<std::string_view, kLanguageCount> kLanguages = {
      "",       "Russian",    "Spanish", "Italian",   "German", "Dutch",
      "Polish", "Portuguese", "Turkish", "Ukrainian", "French", "Czech"};
  // The match is exact, including case: "German" gives 4, "german" gives 0.
  for (size_t i = 1; i < kLanguages.size(); ++i)
    if (language == kLanguages[i]) return static_cast<int32_t>(i);
  return 0;
}

std::string PresetManager::TypeDigit(const std::string& ageText, const std::string& digit) {
  // Typing 7 into "0" gives "7", 4 into "1" gives "14", and 5 into "14" changes nothing.
  if (ageText == "0") return digit;
  if (ageText.size() <= 1) return ageText + digit;
  return ageText;
}

int32_t PresetManager::CoppaFor(const std::string& ageText) {
  int32_t age = 0;
  const char* end = ageText.data() + ageText.size();
  auto [ptr, ec] = std::from_chars(ageText.data(), end, age);
  // from_chars stops at the first character that is no digit, so `ptr == end` is what refuses
  // "14a"; a number too large for the type shows up in `ec`. "13" gives 1 and "14" gives 0.
  bool parsed = !ageText.empty() && ec == std::errc() && ptr == end;
  return parsed && age >= 14 ? 0 : 1;
}

int32_t PresetManager::StepContent(int32_t id, int32_t step, int32_t count) {
  if (count <= 0) return 0;
  // Widened so that the sum cannot overflow. With 12 entries, 11 + 1 gives 0 and 0 - 1 gives 11.
  // Larger steps also stop at the opposite end instead of carrying the remainder: 5 + 10 gives 0,
  // not 3.
  int64_t next = static_cast<int64_t>(id) + step;
  if (next >= count) return 0;
  if (next < 0) return count - 1;
  return static_cast<int32_t>(next);
}

}  // namespace hr
