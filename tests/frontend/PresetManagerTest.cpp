// Start-up: frame rate from the refresh rate, language choice, settings panel, age question and
// the way out of the start-up scene.
#include <gtest/gtest.h>

#include "frontend/GroupButton.h"
#include "frontend/PresetManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Prefs.h"
#include "platform/render/PointerInput.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Checks the start-up component in two ways: its plain rules are called directly, and its
// behaviour is run in a small scene held in a string. Boot builds a fresh engine, stores
// preferences, loads that scene and runs a frame; a test then calls the component or taps a button
// and reads labels, pictures, preferences or the active scene. Preferences go in before the scene
// loads because the component settles the language when it starts.
TEST(PresetManagerRules, FrameRateFromRefreshRate) {
  struct Case {
    int64_t num, den;
    // Rates that round to 100 or less are kept and higher ones are halved with the fraction
    // dropped: 165 gives 82. Rounding comes first, with halves going to the even number, so 201/2
    // is 100.5, becomes 100 and stays 100, where rounding up would give 101 and then 50. A zero or
    // negative rate, or a zero denominator, gives 0.
    int32_t fps;
  } cases[] = {
      {60, 1, 60},        {90, 1, 90},       {100, 1, 100},     {101, 1, 50},   {120, 1, 60},
      {144, 1, 72},       {165, 1, 82},      {60000, 1001, 60},  // 59.94 Hz
      {121, 2, 60},       {123, 2, 62},      // 60.5 and 61.5 go to the even neighbour
      {201, 2, 100},      // 100.5 rounds to 100 and is kept
      {203, 2, 51},       // 101.5 rounds to 102, halved
      {0, 1, 0},          {60, 0, 0},        {-60, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PresetManager::FrameRateFor(c.num, c.den), c.fps) << c.num << "/" << c.den;
}

TEST(PresetManagerRules, DeviceLanguageToContentId) {
  // A name's position is its content id, the same order as ContentList in the boot scene and the
  // number in the text file's name: "Czech" is 11 and reads Content_11.json.
  const char* names[] = {"English", "Russian", "Spanish", "Italian", "German", "Dutch",
                         "Polish",  "Portuguese", "Turkish", "Ukrainian", "French", "Czech"};
  for (int32_t id = 0; id < 12; ++id) EXPECT_EQ(PresetManager::ContentIdFor(names[id]), id) << names[id];
  // The match is exact, case included: "russian" is not "Russian" and falls back to 0, English.
  for (const char* other : {"Unknown", "Japanese", "", "russian"})
    EXPECT_EQ(PresetManager::ContentIdFor(other), 0) << other;
}

// A start-up scene in miniature: the save-slot manager, the start-up component and its panels.
constexpr const char* kBootScene = R"({"objects": [
  {"name": "Saves", "components": [{"type": "GameDataManager"}]},
  {"name": "Preset", "components": [{"type": "PresetManager",
    "ReserveDataManager": "Backup", "MenuPanel": "/Canvas/Menu", "WelcomePanel": "/Canvas/Welcome",
    "WatchImage": "/Canvas/Watch", "ContinueButton": "/Canvas/Welcome/Continue:GroupButton",
    "AgeText": "/Canvas/Welcome/Age:Text", "ContentText": "/Canvas/Menu/Language:Text",
    "ReserveText": "/Canvas/Menu/Caption:Text", "ButtonOn": "on", "ButtonOff": "off",
    "ReserveButton": "/Canvas/Menu/Toggle:Image",
    "ContentList": ["English", "Русский", "Español", "Italiano", "Deutsch", "Nederlands", "Polski",
                    "Português", "Türkçe", "Українська", "Français", "Čeština"]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Menu", "active": false, "rect": {"sizeDelta": [600, 400]}, "children": [
      {"name": "Language", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "Caption", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "Toggle", "rect": {}, "components": [{"type": "Image", "sprite": "off"}]}]},
    {"name": "Welcome", "active": false, "rect": {"sizeDelta": [600, 400]}, "children": [
      {"name": "Age", "rect": {}, "components": [{"type": "Text", "text": "0"}]},
      {"name": "Continue", "rect": {"anchoredPosition": [0, -120], "sizeDelta": [200, 60]},
       "components": [{"type": "Image"}, {"type": "GroupButton",
         "ButtonEvent": [{"target": "/Preset:PresetManager", "op": "Agree"}]}]}]},
    {"name": "Watch", "active": false, "rect": {}, "components": [{"type": "Image"}]}]}
]})";

class PresetManagerTest : public ::testing::Test {
 protected:
  // Writes text files just for languages 0, 1 and 11, the ones these tests end up in; a test that
  // lands on another id needs its file added here. The engine is left to Boot, because several
  // tests start it once per case.
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Boot"], "strings": {"PrivacyUrl": "https://example.org/privacy"}})");
    assets.Write("scenes/Boot.json", kBootScene);
    assets.Write("scenes/Garage.json", R"({"objects": []})");
    assets.Write("scenes/Recover.json", R"({"objects": []})");
    assets.Write("templates/Backup.json", R"({"name": "Backup", "components": [{"type": "ReserveDataManager"}]})");
    assets.Write("text/Content_0.json", R"({"Items": [{"Key": "wd_1", "Content": "Backup file"}]})");
    assets.Write("text/Content_1.json", R"({"Items": [{"Key": "wd_1", "Content": "Резервная копия"}]})");
    assets.Write("text/Content_11.json", R"({"Items": [{"Key": "wd_1", "Content": "Záložní soubor"}]})");
  }
  // Starts the scene on a fresh engine with the given device and stored preferences.
  PresetManager* Boot(const std::string& language = "English", int refreshNum = 60, int refreshDen = 1,
                      const std::function<void(Prefs&)>& prefs = {}) {
    EngineConfig c;
    c.headless = true;
    c.dataDir = data.path();
    c.assetDir = assets.path();
    c.language = language;
    c.refreshNum = refreshNum;
    c.refreshDen = refreshDen;
    // Emptied before the reset, so that a case does not begin with files that an earlier Boot in
    // the same test left behind.
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    Engine::Reset(c);
    UiSystem::Get().OverrideScreenSize(1280, 720);
    // Stored between the reset and the scene load: earlier the new engine does not exist yet,
    // later the component may already have picked its language.
    if (prefs) prefs(Engine::Get().prefs());
    Resources& res = Engine::Get().resources();
    std::vector<uint8_t> pixel = {255, 255, 255, 255};
    // The scene names its pictures "on" and "off", so both are registered before it loads. They
    // hold the same white pixel and are told apart by address; the resources own them, which makes
    // these pointers good until the next Boot.
    on = static_cast<Sprite*>(res.Add("Sprite", "on", std::make_unique<Sprite>(Vector2{1, 1}, 1, 1, pixel)));
    off = static_cast<Sprite*>(res.Add("Sprite", "off", std::make_unique<Sprite>(Vector2{1, 1}, 1, 1, pixel)));
    EXPECT_TRUE(Engine::Get().scenes().LoadNow("Boot"));
    test::RunFrames(1);
    return GameObject::FindPath("/Preset")->GetComponent<PresetManager>();
  }
  static Text& Label(const char* path) { return *GameObject::FindPath(path)->GetComponent<Text>(); }
  static bool Shown(const char* path) { return GameObject::FindPath(path)->activeInHierarchy(); }
  static Prefs& Store() { return Engine::Get().prefs(); }
  // A touch going down and up on the centre of a screen element.
  static void Tap(const char* path) {
    Vector2 at = GameObject::FindPath(path)->GetComponent<RectTransform>()->ScreenCenter();
    PointerInput::Get().Push({1000, PointerSample::Phase::Down, at});
    test::RunFrames(1);
    PointerInput::Get().Push({1000, PointerSample::Phase::Up, at});
    test::RunFrames(1);
  }

  test::TempDir assets, data;
  Sprite* on = nullptr;
  Sprite* off = nullptr;
};

TEST_F(PresetManagerTest, StartSetsTheFrameRateAndChoosesTheLanguage) {
  struct Case {
    const char* name;
    const char* device;
    int32_t stored;  // -1: "Content" absent
    int32_t content;
    const char* caption;
  } cases[] = {
      {"first launch takes the device language", "Russian", -1, 1, "Резервная копия"},
      {"an unlisted language is English", "Japanese", -1, 0, "Backup file"},
      {"a stored choice wins over the device", "Russian", 11, 11, "Záložní soubor"},
      {"a stored id outside the table counts as none", "Czech", 57, 11, "Záložní soubor"},
  };
  for (const auto& c : cases) {
    PresetManager* preset = Boot(c.device, 144, 1, [&](Prefs& p) {
      if (c.stored >= 0) p.SetInt("Content", c.stored);
    });
    EXPECT_EQ(preset->ContentID, c.content) << c.name;
    // The choice is written back even when nothing usable was stored: 57 is replaced by 11, the id
    // of "Czech". The default -1 would show a missing write.
    EXPECT_EQ(Store().GetInt("Content", -1), c.content) << c.name;
    EXPECT_EQ(GamePlay::GetContent("wd_1"), c.caption) << c.name;
    EXPECT_EQ(Time::targetFrameRate(), 72) << c.name;
  }
}

TEST_F(PresetManagerTest, AgeEntryKeepsTwoDigitsAndAnswersTheQuestionOnce) {
  struct Case {
    // A third digit is ignored, so 1, 2, 3 shows "12", and a leading zero gives way to the next
    // digit, so 0, 7 shows "7". Ages up to 13 store 1 and those from 14 on store 0; the cases 13
    // and 14 are the two sides of that limit.
    std::vector<std::string> digits;
    const char* shown;
    int32_t coppa;
  } cases[] = {
      {{"1", "2", "3"}, "12", 1},
      {{"0", "7"}, "7", 1},
      {{"1", "3"}, "13", 1},
      {{"1", "4"}, "14", 0},
      {{"9", "9", "9"}, "99", 0},
  };
  for (const auto& c : cases) {
    PresetManager* preset = Boot();
    preset->Next();
    ASSERT_TRUE(Shown("/Canvas/Welcome"));
    for (const auto& d : c.digits) preset->Enter(d);
    EXPECT_EQ(Label("/Canvas/Welcome/Age").text, c.shown);
    // The tap reaches Agree through the button event in the layout, so the wiring is tested along
    // with the method; its second frame also lets the scene change take effect.
    Tap("/Canvas/Welcome/Continue");
    EXPECT_EQ(Store().GetInt("COPPA", -1), c.coppa) << c.shown;
    EXPECT_EQ(Engine::Get().scenes().activeScene(), "Garage");
  }
}

TEST_F(PresetManagerTest, ContinueWaitsForADigitAfterDelete) {
  PresetManager* preset = Boot();
  preset->Next();
  // The "0" in the label comes from the layout and does not count as an entry.
  Tap("/Canvas/Welcome/Continue");  // nothing typed yet
  EXPECT_FALSE(Store().HasKey("COPPA"));
  preset->Enter("2");
  // Deleting the last digit returns to the unanswered state, shown as "0", and Continue is refused
  // again.
  preset->Delete();
  EXPECT_EQ(Label("/Canvas/Welcome/Age").text, "0");
  Tap("/Canvas/Welcome/Continue");
  EXPECT_FALSE(Store().HasKey("COPPA"));
  EXPECT_TRUE(Shown("/Canvas/Welcome"));
  // The new digit replaces the "0": the label reads "3", not "03".
  preset->Enter("3");
  EXPECT_EQ(Label("/Canvas/Welcome/Age").text, "3");
  Tap("/Canvas/Welcome/Continue");
  EXPECT_EQ(Store().GetInt("COPPA", -1), 1);
}

TEST_F(PresetManagerTest, LanguageStepperWrapsAndOnlyTheBackupCaptionFollowsAtFrameEnd) {
  PresetManager* preset = Boot("English");
  preset->Menu();
  EXPECT_TRUE(Shown("/Canvas/Menu"));
  EXPECT_EQ(Label("/Canvas/Menu/Language").text, "English");
  EXPECT_EQ(Label("/Canvas/Menu/Caption").text, "Backup file");

  // Twelve languages have ids 0 to 11, so one step back from 0 lands on 11; the step forward below
  // goes from 11 to 0.
  preset->Content(-1);
  EXPECT_EQ(preset->ContentID, 11);
  EXPECT_EQ(Label("/Canvas/Menu/Language").text, "Čeština");
  EXPECT_EQ(Store().GetInt("Content"), 11);
  EXPECT_EQ(GamePlay::GetContent("wd_1"), "Záložní soubor");    // texts in at once
  EXPECT_EQ(Label("/Canvas/Menu/Caption").text, "Backup file");  // caption at the frame's end
  test::RunFrames(1);
  EXPECT_EQ(Label("/Canvas/Menu/Caption").text, "Záložní soubor");

  preset->Content(+1);
  EXPECT_EQ(preset->ContentID, 0);
  EXPECT_EQ(Label("/Canvas/Menu/Language").text, "English");
  // No frame runs between the step and the checks: the language name and the stored id follow at
  // once, unlike the caption.
  preset->Content(+1);
  EXPECT_EQ(Label("/Canvas/Menu/Language").text, "Русский");
  EXPECT_EQ(Store().GetInt("Content"), 1);
}

TEST_F(PresetManagerTest, BackupToggleFlipsTheOptionAndItsPicture) {
  PresetManager* preset = Boot();
  Image& toggle = *GameObject::FindPath("/Canvas/Menu/Toggle")->GetComponent<Image>();
  preset->Menu();
  EXPECT_EQ(toggle.sprite, off);  // option never set: the layout's picture stays
  // An option that was never stored counts as off, so the first flip stores 1.
  preset->Backup();
  EXPECT_EQ(toggle.sprite, on);
  EXPECT_EQ(Store().GetInt("Reserve", -1), 1);
  preset->Backup();
  EXPECT_EQ(toggle.sprite, off);
  EXPECT_EQ(Store().GetInt("Reserve", -1), 0);

  // This reset replaces the whole scene, so `toggle` refers to an object of the old one and the
  // picture has to be looked up again.
  preset = Boot("English", 60, 1, [](Prefs& p) { p.SetInt("Reserve", 1); });
  preset->Menu();
  EXPECT_EQ(GameObject::FindPath("/Canvas/Menu/Toggle")->GetComponent<Image>()->sprite, on);
}

TEST_F(PresetManagerTest, LeavingTheStartUpScene) {
  struct Case {
    const char* name;
    bool answered;     // "COPPA" stored: Next leaves at once
    int32_t reserve;   // -1: absent
    bool earlierKeys;  // the save-slot manager flags lost progress
    const char* scene;
  } cases[] = {
      {"later launch", true, -1, false, "Garage"},
      {"lost progress", true, 0, true, "Recover"},
      {"backup option on: the backup manager decides", true, 1, false, "Garage"},
      {"backup on, lost progress, no file", true, 1, true, "Recover"},
      {"backup option other than 1 is off", true, 2, false, "Garage"},
  };
  for (const auto& c : cases) {
    PresetManager* preset = Boot("English", 60, 1, [&](Prefs& p) {
      // Even a stored 0 is an answer; it is the key's presence that lets Next leave.
      if (c.answered) p.SetInt("COPPA", 0);
      if (c.reserve >= 0) p.SetInt("Reserve", c.reserve);
      // An earlier "GameData" key with no save slots behind it is what the save-slot manager takes
      // for lost progress.
      if (c.earlierKeys) p.SetInt("GameData", 1);
    });
    preset->Next();
    EXPECT_FALSE(Shown("/Canvas/Welcome")) << c.name;
    EXPECT_TRUE(Shown("/Canvas/Watch")) << c.name;
    // Exactly 1 turns the option on; a stored 2 behaves like an absent value.
    bool handedOver = c.reserve == 1;
    // With the option on the start-up never asks for a scene itself.
    EXPECT_EQ(Engine::Get().scenes().LoadPending(), !handedOver) << c.name;
    // The object comes from templates/Backup.json, and from then on it chooses the scene:
    // "Garage", or "Recover" when progress is lost and there is no backup file.
    EXPECT_EQ(GameObject::FindPath("/Backup") != nullptr, handedOver) << c.name;
    test::RunFrames(2);
    EXPECT_EQ(Engine::Get().scenes().activeScene(), c.scene) << c.name;
    EXPECT_EQ(GamePlay::SceneID, 0) << c.name;  // direct loads leave the scene number
  }
}

TEST_F(PresetManagerTest, PrivacyOpensTheConfiguredAddressAndStaysOnTheScreen) {
  PresetManager* preset = Boot();
  preset->Privacy();
  EXPECT_EQ(DeviceInfo::Get().lastOpenedURL(), "https://example.org/privacy");
  EXPECT_FALSE(Engine::Get().scenes().LoadPending());
}

}  // namespace
}  // namespace hr
