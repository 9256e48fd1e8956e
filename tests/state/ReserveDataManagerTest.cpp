// Backup file: what it does to the start-up decision, its write spacing, damaged files, the size
// limit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Prefs.h"
#include "frontend/PresetManager.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/ReserveData.h"
#include "state/ReserveDataManager.h"
#include "state/GameDataManager.h"
#include "state/SaveData.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Backup files are written into a temporary data folder, the game is started, and the tests check
// whether the file or the save slot supplied the GameData state and which scene follows. Later
// tests move the clock and load scenes to see when ReserveDataManager writes the file, and what
// happens when it cannot be written or read. The name GD2024 is used twice: as the main slot's key
// in Prefs and as the backup's file name. This helper makes a record whose default cash of 4242
// differs from the slot's 700 and the new game's 20000.
ReserveData Backup(std::vector<std::string> keys, std::vector<int32_t> values, float playTime, int32_t cash = 4242) {
  return {std::move(keys), std::move(values), GameData::EncryptDecrypt(std::to_string(cash)), playTime};
}

class ReserveDataManagerTest : public ::testing::Test {
 protected:
  // The tables call this once per row with the same folders, so the store, its copy and the backup
  // file of the previous row are deleted before the engine opens.
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Boot"]})");
    assets.Write("scenes/Boot.json", R"({"objects": [{"name": "Saves", "components": [{"type": "GameDataManager"}]}]})");
    for (const char* s : {"Garage", "Recover", "Other"}) assets.Write(std::string("scenes/") + s + ".json", R"({"objects": []})");
    for (const char* f : {"prefs.json", "prefs.json.bak", "GD2024"}) std::filesystem::remove(data / f);
    test::FreshEngine(data.path(), assets.path());
  }
  // Start-up as the game runs it: the save slots decide first, then the backup manager is made.
  ReserveDataManager* Boot() {
    // The order matters: the backup manager compares its file with the state that GameDataManager
    // has already put in place.
    Engine::Get().scenes().LoadNow("Boot");
    test::RunFrames(1);
    auto* m = GameObject::Create("ReserveDataManager")->AddComponent<ReserveDataManager>();
    // After these two frames the scene the manager asked for, Garage or Recover, is active and can
    // be checked.
    test::RunFrames(2);
    return m;
  }
  // Stores a valid main slot with mark 1; the backup records use mark 3, so the source of the
  // loaded state can be told from that one value.
  void PutSlot(float playTime) {
    SaveData r;
    r.DataKey = {"nid", "mark"};
    r.DataValue = {40, 1};
    r.Cypher = GameData::EncryptDecrypt("700");
    r.PlayTime = playTime;
    Engine::Get().prefs().SetString("GD2024", r.ToJson());
  }
  int Count(const std::string& line) {
    int n = 0;
    for (auto& l : Log::Lines()) n += l == line;
    return n;
  }
  test::TempDir assets, data;
};

// LostProgress stores the same valid slot plus an earlier-layout key. That key overrules the slot,
// so start-up falls back to a new game with IsCrash set.
enum Startup { SlotAt500, FirstLaunch, LostProgress };
// The numbers in the names are play times, to be compared with the slot's 500.
enum File { NoFile, Garbage, NaNTime, InfiniteTime, Keys800, Keys500, Keys300, NoKeysTime0, NoKeysTime900, UnequalLists800 };
struct StartupCase {
  const char* name;
  Startup startup;
  File file;
  // Tells whose values are in force after both managers have run, not merely which source was read
  // first.
  const char* loaded;  // "slot", "file" or "new"
  bool crash;
};

// A readable file with keys replaces the state when its play time is greater: 800 beats 500, but
// an equal 500 or 300 does not. That also clears a lost-progress state. An unreadable file acts
// like no file. A readable file without keys leaves a good slot alone, even with time 900, but
// beside a new game it sets IsCrash, on a first launch too.
TEST_F(ReserveDataManagerTest, EffectOnStartup) {
  // Neither value can be ordered sensibly: NaN is not greater than anything, and infinity would
  // beat any slot. Such records can be written but are refused on reading.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const StartupCase cases[] = {
      {"slot, no file", SlotAt500, NoFile, "slot", false},
      {"lost progress, no file", LostProgress, NoFile, "new", true},
      {"first launch, no file", FirstLaunch, NoFile, "new", false},
      {"slot, unreadable file", SlotAt500, Garbage, "slot", false},
      {"lost progress, unreadable file", LostProgress, Garbage, "new", true},
      {"slot, file with NaN play time", SlotAt500, NaNTime, "slot", false},
      {"lost progress, file with infinite play time", LostProgress, InfiniteTime, "new", true},
      {"slot, file newer", SlotAt500, Keys800, "file", false},
      {"slot, file as old", SlotAt500, Keys500, "slot", false},
      {"slot, file older", SlotAt500, Keys300, "slot", false},
      {"lost progress, file with progress", LostProgress, Keys800, "file", false},
      {"first launch, file with progress", FirstLaunch, Keys800, "file", false},
      {"first launch, file without keys", FirstLaunch, NoKeysTime0, "new", true},
      {"lost progress, file without keys", LostProgress, NoKeysTime0, "new", true},
      {"slot, file without keys but more time", SlotAt500, NoKeysTime900, "slot", false},
      {"slot, file lists of unequal length", SlotAt500, UnequalLists800, "file", false},
  };
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    if (c.startup == SlotAt500) PutSlot(500);
    if (c.startup == LostProgress) {
      // The valid slot is put there on purpose: if the earlier key did not overrule it, the row
      // would end with "slot".
      PutSlot(500);
      Engine::Get().prefs().SetInt("GameData", 1);
    }
    const std::string path = data / "GD2024";
    switch (c.file) {
      case NoFile: break;
      case Garbage: data.Write("GD2024", "\x00\x01\x00\x00\x00garbage"); break;
      case NaNTime: ASSERT_TRUE(Backup({"mark"}, {3}, nan).WriteFile(path)); break;
      case InfiniteTime: ASSERT_TRUE(Backup({"mark"}, {3}, inf).WriteFile(path)); break;
      case Keys800: ASSERT_TRUE(Backup({"nid", "mark", "3_bvh"}, {41, 3, 1}, 800).WriteFile(path)); break;
      case Keys500: ASSERT_TRUE(Backup({"mark"}, {3}, 500).WriteFile(path)); break;
      case Keys300: ASSERT_TRUE(Backup({"mark"}, {3}, 300).WriteFile(path)); break;
      case NoKeysTime0: ASSERT_TRUE(Backup({}, {}, 0).WriteFile(path)); break;
      case NoKeysTime900: ASSERT_TRUE(Backup({}, {}, 900).WriteFile(path)); break;
      // Three keys with two values: the file is still used, and "extra", which has no partner,
      // must not show up in the table.
      case UnequalLists800: ASSERT_TRUE(Backup({"nid", "mark", "extra"}, {41, 3}, 800).WriteFile(path)); break;
    }
    Boot();
    int32_t mark = GameData::GetValue("mark");
    // A new game has no "mark" and reads 0, which gives "new".
    std::string got = mark == 1 ? "slot" : mark == 3 ? "file" : "new";
    EXPECT_EQ(got, c.loaded);
    EXPECT_EQ(GameData::IsCrash, c.crash);
    // IsCrash also picks the next scene: the recovery screen if it is set, otherwise the garage.
    EXPECT_EQ(Engine::Get().scenes().activeScene(), c.crash ? "Recover" : "Garage");
    // Both files that can win have play time 800 and nid 41, so fixed values are enough here.
    if (got == "file") {
      EXPECT_EQ(GameData::GetCash(), 4242);
      EXPECT_FLOAT_EQ(GameData::PlayTime, 800);
      EXPECT_EQ(GameData::GetValue("nid"), 41);
      EXPECT_EQ(GameData::GameVariables.count("cdt"), 0u);  // a fresh table, not a merge
      EXPECT_EQ(GameData::GameVariables.count("extra"), 0u);
    }
    if (c.startup == LostProgress) {
      EXPECT_TRUE(Engine::Get().prefs().HasKey("GameData"));  // the same check runs next launch
    }
  }
}

// The file follows the same rhythm as the reserve slot: due after 300 seconds, then 300 seconds
// after each write. Loads at 301 and 602 write it; those at 250 and 590 do not.
TEST_F(ReserveDataManagerTest, WritesTheFileAtSceneLoadsAtMostEveryFiveMinutes) {
  PutSlot(500);
  auto* manager = Boot();
  const std::string path = data / "GD2024";
  auto loadAt = [&](double t) {
    test::RunSeconds(t - Engine::Get().clock(), 0.1f);
    Engine::Get().scenes().LoadScene("Other");
    test::RunFrames(1, 0.1f);
  };
  loadAt(250);
  EXPECT_FALSE(std::filesystem::exists(path));
  // An extra variable set during play shows that the file takes the state at the time of the
  // write, not the one loaded at start-up.
  GameData::SetValue("probe", 1);
  loadAt(301);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(Count("ReserveDataManager - SavedReserveData"), 1);
  // The write happens just after 301, in the frame that carries out the load, and the next is due
  // 300 seconds on. The tolerance covers that 0.1-second frame.
  EXPECT_NEAR(manager->TriggerTime, 601, 0.2);
  auto written = ReserveData::ReadFile(path);
  ASSERT_TRUE(written);
  // The keys come out sorted, although the slot listed "nid" before "mark", and the values below
  // keep the same order.
  EXPECT_EQ(written->DataKey, (std::vector<std::string>{"mark", "nid", "probe"}));
  EXPECT_EQ(written->DataValue, (std::vector<int32_t>{1, 40, 1}));
  EXPECT_EQ(written->Cypher, GameData::Cypher);
  // Still the slot's 500: the clock moved on, but nothing in these scenes adds to the play time.
  EXPECT_FLOAT_EQ(written->PlayTime, 500);

  // Lets the two writes be told apart: the file must still hold 1 after the load at 590 and hold 2
  // after 602.
  GameData::SetValue("probe", 2);
  loadAt(590);
  EXPECT_EQ(Count("ReserveDataManager - SavedReserveData"), 1);
  EXPECT_EQ(ReserveData::ReadFile(path)->DataValue.back(), 1);
  loadAt(602);
  EXPECT_EQ(Count("ReserveDataManager - SavedReserveData"), 2);
  EXPECT_EQ(ReserveData::ReadFile(path)->DataValue.back(), 2);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The slot's 800 beats the file's 500, so the older file is ignored at start-up but not deleted.
// The first due write then puts the slot's progress and cash into it.
TEST_F(ReserveDataManagerTest, AnOlderFileIsReplacedAtTheNextDueWrite) {
  PutSlot(800);
  ASSERT_TRUE(Backup({"mark"}, {3}, 500).WriteFile(data / "GD2024"));
  Boot();
  test::RunSeconds(301, 0.1f);
  Engine::Get().scenes().LoadScene("Other");
  test::RunFrames(1);
  auto written = ReserveData::ReadFile(data / "GD2024");
  ASSERT_TRUE(written);
  EXPECT_FLOAT_EQ(written->PlayTime, 800);
  EXPECT_EQ(written->Cypher, GameData::EncryptDecrypt("700"));
}

TEST_F(ReserveDataManagerTest, AFailedWriteIsNotReportedAsSavedAndWaitsForTheNextDueWrite) {
  PutSlot(500);
  auto* manager = Boot();
  // Changed only after Boot, so reading at start-up is not affected and just the write meets a
  // folder that does not exist.
  manager->DataName = "/no-such-folder/GD2024";
  test::RunSeconds(301, 0.1f);
  Engine::Get().scenes().LoadScene("Other");
  test::RunFrames(1);
  EXPECT_EQ(Count("ReserveDataManager - SavedReserveData"), 0);
  // The failed attempt still moves the due time on by 300 seconds, so the manager does not try
  // again at each following scene load. The missing folder is not created either.
  EXPECT_GT(manager->TriggerTime, 600);
  EXPECT_FALSE(std::filesystem::exists(data / "no-such-folder"));
}

// A file that is there but cannot be used is ignored as the rules say, and the log says why.
TEST_F(ReserveDataManagerTest, AnUnusableFileIsIgnoredAndReported) {
  struct Case {
    const char* name;
    // Creates the unusable thing at the path it is given, which may be a pipe or a folder as well
    // as a file.
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"garbage", [&](const std::string&) { data.Write("GD2024", "\x00\x01\x00\x00\x00garbage"); }, "not a backup record"},
      {"over the size limit", [&](const std::string&) { data.Write("GD2024", std::string((1u << 20) + 1, '\0')); },
       "larger than the limit of 1048576 bytes"},
      {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, "not a regular file"},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    const std::string path = data / "GD2024";
    // remove_all also takes away a folder with contents, whatever an earlier row left there.
    std::filesystem::remove_all(path);
    c.make(path);
    // The time limit turns a reader that hangs on the pipe into a failed test instead of a stuck
    // run.
    ASSERT_TRUE(test::FinishesWithin(5, [&] { return !ReserveData::ReadFile(path); }));
    PutSlot(500);
    Boot();
    EXPECT_EQ(GameData::GetValue("mark"), 1);  // the slot stays in force
    EXPECT_EQ(Engine::Get().scenes().activeScene(), "Garage");
    // Exactly one line is expected, so the reason is reported once per start-up and not repeated
    // by later frames.
    EXPECT_EQ(Count("ReserveDataManager - backup file " + path + " ignored: " + c.reason), 1);
    std::filesystem::remove_all(path);
  }
  // Needs a fresh engine, because the rows above have logged lines about the backup file and the
  // check below expects none at all.
  SetUp();
  Boot();  // no file: nothing to report
  for (auto& l : Log::Lines()) EXPECT_EQ(l.find("backup file"), std::string::npos) << l;
}

// The writer keeps to the reader's limit: a record that could not be read back is not written,
// and the last file stays.
TEST_F(ReserveDataManagerTest, ARecordTooLargeToReadBackIsNotWritten) {
  const std::string path = data / "GD2024";
  ASSERT_TRUE(Backup({"mark"}, {3}, 500).WriteFile(path));
  ReserveData big = Backup({}, {}, 900);
  // Each key is 60 letters plus 1 to 5 digits, so the keys alone take well over 1200000 bytes,
  // past the limit of 1048576.
  for (int i = 0; i < 20000; ++i) {
    big.DataKey.push_back(std::string(60, 'k') + std::to_string(i));
    big.DataValue.push_back(i);
  }
  std::string error;
  EXPECT_FALSE(big.WriteFile(path, &error));
  EXPECT_NE(error.find("over the limit of 1048576"), std::string::npos) << error;
  auto kept = ReserveData::ReadFile(path);
  ASSERT_TRUE(kept);
  // Play time 500 and not 900: the refusal comes before the existing file is touched.
  EXPECT_FLOAT_EQ(kept->PlayTime, 500);
}

// The real start-up scene hands over to the backup manager only when the option is on; with it
// off no file appears, even at a scene load long after the first due write.
TEST(ReserveOptionTest, TheBackupFileIsWrittenOnlyWhenTheOptionIsOn) {
  // The same run is done with the option off and on, each in its own data folder, so a file from
  // one round cannot satisfy the other.
  for (int option : {0, 1}) {
    SCOPED_TRACE("Reserve " + std::to_string(option));
    test::TempDir data;
    test::FreshEngine(data.path());
    Prefs& prefs = Engine::Get().prefs();
    prefs.SetInt("Reserve", option);
    prefs.SetInt("COPPA", 0);
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Startup"));
    test::RunFrames(2);
    // Leaving the preset step is what carries start-up on to the garage, and the backup manager
    // exists afterwards only if the option was 1.
    GameObject::FindPath("/Preset")->GetComponent<PresetManager>()->Next();
    test::RunFrames(3);
    EXPECT_EQ(Engine::Get().scenes().activeScene(), "Garage");
    GameObject* manager = GameObject::FindPath("/ReserveDataManager");
    EXPECT_EQ(manager != nullptr, option == 1);
    // Five minutes of play in the garage (its drawing switched off to keep the test quick), then
    // the next scene.
    for (auto& root : Engine::Get().roots())
      if (!root->GetComponent<ReserveDataManager>() && !root->GetComponent<GameDataManager>()) root->SetActive(false);
    // 310 seconds is past the first due time of 300, so the scene load that follows would write
    // the file if a manager were there.
    test::RunSeconds(310, 0.1f);
    Engine::Get().scenes().LoadScene("Recover");
    test::RunFrames(1, 0.1f);
    EXPECT_EQ(std::filesystem::exists(data / "GD2024"), option == 1);
    if (option == 1) {
      ASSERT_NE(GameObject::FindPath("/ReserveDataManager"), nullptr);  // survived every load
      auto written = ReserveData::ReadFile(data / "GD2024");
      ASSERT_TRUE(written);
      // The file must carry the running game's own cash text, which shows that it was written from
      // the live state.
      EXPECT_EQ(written->Cypher, GameData::Cypher);
    }
  }
}

TEST_F(ReserveDataManagerTest, RecordBytesRoundTripAndDamagedBytesAreRefused) {
  // The sample has a key with letters of several bytes, a negative value and a play time with an
  // exact binary form, so length, sign and float handling are all put to the test.
  ReserveData r = Backup({"Größe", "nid"}, {-7, 39}, 12.5f);
  auto bytes = r.ToBytes();
  ASSERT_TRUE(bytes);
  auto back = ReserveData::FromBytes(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->DataKey, r.DataKey);
  EXPECT_EQ(back->DataValue, r.DataValue);
  EXPECT_EQ(back->Cypher, r.Cypher);
  EXPECT_FLOAT_EQ(back->PlayTime, 12.5f);
  // Every truncation of a good file is refused, never half-read.
  for (size_t n = 0; n < bytes->size(); ++n)
    EXPECT_FALSE(ReserveData::FromBytes({bytes->data(), n})) << "cut at " << n;
  // A negative play time can be turned into bytes but is refused on reading, like the NaN and
  // infinite ones in the start-up table.
  EXPECT_FALSE(ReserveData::FromBytes(*Backup({"a"}, {1}, -1).ToBytes()));
}

}  // namespace
}  // namespace hr
