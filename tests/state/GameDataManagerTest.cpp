// Save slots: the start-up decision, record validity, save spacing by the engine clock, failed
// writes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/SaveData.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Save records go into the two Prefs keys GD2024 (main) and RGD2024 (reserve), the scene Boot then
// starts a GameDataManager, and the tests read its decision from the static GameData state. Later
// tests move the engine clock and send pause, quit or scene-load events, then count log lines and
// look at the stored keys to see when a save happened. Slots must be filled before Boot, because
// the decision is made there. This helper builds one slot text; its default cash of 700 differs
// from the 20000 of a new game, so a loaded record shows in the cash too.
std::string Record(std::vector<std::string> keys, std::vector<int32_t> values, float playTime, int32_t cash = 700) {
  SaveData r;
  r.DataKey = std::move(keys);
  r.DataValue = std::move(values);
  r.Cypher = GameData::EncryptDecrypt(std::to_string(cash));
  r.PlayTime = playTime;
  return r.ToJson();
}

class GameDataManagerTest : public ::testing::Test {
 protected:
  // Also called by hand for each row of the decision table. The temporary folders outlive such a
  // call, so both store files are deleted before the new engine opens them; otherwise one row's
  // slots would leak into the next.
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Boot"]})");
    assets.Write("scenes/Boot.json", R"({"objects": [{"name": "Saves", "components": [{"type": "GameDataManager"}]}]})");
    assets.Write("scenes/Other.json", R"({"objects": []})");
    std::filesystem::remove(data / "prefs.json");
    std::filesystem::remove(data / "prefs.json.bak");
    test::FreshEngine(data.path(), assets.path());
  }
  // Starts the manager (its decision runs at its first Start).
  GameDataManager* Boot() {
    Engine::Get().scenes().LoadNow("Boot");
    test::RunFrames(1);
    return GameObject::FindPath("/Saves")->GetComponent<GameDataManager>();
  }
  // Counts whole-line matches only, so a line that merely contains the text adds nothing.
  int Count(const std::string& line) {
    int n = 0;
    for (auto& l : Log::Lines()) n += l == line;
    return n;
  }
  test::TempDir assets, data;
};

// Missing leaves the key out, while Empty stores the key with an empty text. The difference
// matters for the reserve: missing beside an unusable main is a plain new game, but empty there
// counts as lost progress.
enum Slot { Missing, Empty, Unusable, Valid };
struct DecisionCase {
  const char* name;
  const char* earlierKey;  // key of the earlier layout stored, or nullptr
  Slot main, reserve;
  const char* loaded;  // "main", "reserve" or "new"
  bool crash;
};

// Rows follow one order: an earlier key beats both slots, then a valid main wins, then a valid
// reserve. With neither usable, a new game starts, and IsCrash is set only if an earlier key
// exists or the reserve key is present but unusable. An unusable main on its own does not set it.
TEST_F(GameDataManagerTest, StartupDecisionTable) {
  const DecisionCase cases[] = {
      {"first launch", nullptr, Missing, Missing, "new", false},
      {"earlier keys win over slots", "GameData", Valid, Valid, "new", true},
      {"earlier reserve key alone, no slots", "ReserveData", Missing, Missing, "new", true},
      {"main valid", nullptr, Valid, Missing, "main", false},
      {"both valid: main wins", nullptr, Valid, Valid, "main", false},
      {"main empty text, no reserve", nullptr, Empty, Missing, "new", false},
      {"main without keys, no reserve", nullptr, Unusable, Missing, "new", false},
      {"main unusable, reserve valid", nullptr, Unusable, Valid, "reserve", false},
      {"main missing, reserve valid", nullptr, Missing, Valid, "reserve", false},
      {"main unusable, reserve empty", nullptr, Unusable, Empty, "new", true},
      {"main missing, reserve unusable", nullptr, Missing, Unusable, "new", true},
  };
  for (const auto& c : cases) {
    SetUp();
    Prefs& prefs = Engine::Get().prefs();
    if (c.earlierKey) prefs.SetString(c.earlierKey, "old layout");
    // The marker is saved under "mark", 1 for main and 2 for reserve, so the values in force tell
    // which slot was loaded. Missing matches none of the branches and writes nothing.
    auto put = [&](const char* key, Slot s, int32_t marker) {
      if (s == Empty) prefs.SetString(key, "");
      // Two different defects are covered: the main record has play time 50 but no keys, the
      // reserve record has a key but play time 0. Either one makes a record unusable.
      if (s == Unusable) prefs.SetString(key, marker == 1 ? Record({}, {}, 50) : Record({"nid"}, {40}, 0));
      if (s == Valid) prefs.SetString(key, Record({"nid", "mark"}, {40, marker}, 123.5f));
    };
    put("GD2024", c.main, 1);
    put("RGD2024", c.reserve, 2);
    Boot();
    SCOPED_TRACE(c.name);
    // An absent key reads as 0, so a new game, which has no "mark", falls through to "new".
    std::string got = GameData::GetValue("mark") == 1 ? "main" : GameData::GetValue("mark") == 2 ? "reserve" : "new";
    EXPECT_EQ(got, c.loaded);
    EXPECT_EQ(GameData::IsCrash, c.crash);
    if (got == "new") {
      EXPECT_EQ(GameData::GetValue("nid"), 39);
      EXPECT_EQ(GameData::GetValue("cdt"), 20000);
      EXPECT_EQ(GameData::GetCash(), 20000);
      EXPECT_EQ(GameData::GameVariables.size(), 2u);  // nothing owned
    } else {
      // 700 is the default of Record, so this proves that the cash came out of the slot's
      // scrambled text and is not the new game's 20000.
      EXPECT_EQ(GameData::GetCash(), 700);
      EXPECT_FLOAT_EQ(GameData::PlayTime, 123.5f);
    }
    if (c.earlierKey) {
      EXPECT_TRUE(prefs.HasKey(c.earlierKey));  // kept for the recovery screen
    }
  }
}

// The main text is not JSON, so the reserve is used although it has three keys and only two
// values. Pairs are taken by position: a gets 1, b gets 2, and c has no partner and is dropped.
// The repairable mismatch does not count as lost progress.
TEST_F(GameDataManagerTest, UnreadableRecordsAndUnequalListsAreHandled) {
  Prefs& prefs = Engine::Get().prefs();
  prefs.SetString("GD2024", "{not json");
  prefs.SetString("RGD2024", R"({"DataKey":["a","b","c"],"DataValue":[1,2],"Cypher":"","PlayTime":9})");
  Boot();
  EXPECT_EQ(GameData::GetValue("a"), 1);
  EXPECT_EQ(GameData::GetValue("b"), 2);
  EXPECT_EQ(GameData::GameVariables.count("c"), 0u);  // up to the shorter list
  EXPECT_FALSE(GameData::IsCrash);
}

TEST_F(GameDataManagerTest, AStoreThatCouldNotBeReadCountsAsLostProgress) {
  // Both the file and its backup copy are damaged.
  data.Write("prefs.json", "\x01garbage");
  data.Write("prefs.json.bak", "{\"GD2024\": ");
  // SetUp has already opened an engine on an empty folder, so a second one is needed to read the
  // damaged files just written.
  test::FreshEngine(data.path(), assets.path());
  ASSERT_TRUE(Engine::Get().prefs().LostOnOpen());
  Boot();
  // With no keys readable, the slots look the same as at a first launch, which leaves IsCrash
  // false. The store's LostOnOpen state is what tells the two apart.
  EXPECT_TRUE(GameData::IsCrash);
  EXPECT_EQ(GameData::GetCash(), 20000);
}

TEST_F(GameDataManagerTest, RecordJsonHasTheFourMembersInOrder) {
  // No Boot here: a new game would add its own variables, and the exact text below expects a
  // single key.
  GameData::SetValue("nid", 39);
  GameData::SetCash(20000);
  GameData::PlayTime = 12.5f;
  std::string json = SaveData::FromGame().ToJson();
  // Cypher is the scrambled form of "20000": the 2 turns into 5 and each 0 into 7. The play time
  // 12.5 has an exact binary form, so its text carries no rounding digits.
  EXPECT_EQ(json, R"({"DataKey":["nid"],"DataValue":[39],"Cypher":"57777","PlayTime":12.5})");
  SaveData back;
  ASSERT_TRUE(SaveData::FromJson(json, back));
  EXPECT_EQ(back.DataKey, std::vector<std::string>{"nid"});
  EXPECT_FLOAT_EQ(back.PlayTime, 12.5f);
  // Valid JSON is not enough: a DataKey that is a string instead of a list is refused, and so is a
  // list at the top level in the next check.
  EXPECT_FALSE(SaveData::FromJson(R"({"DataKey":"nid"})", back));
  EXPECT_FALSE(SaveData::FromJson(R"([1,2])", back));
}

// Slot texts nested past any record's depth are refused in the scan before parsing, however long
// they are (megabytes of '[' once took seconds and gigabytes).
TEST_F(GameDataManagerTest, DeeplyNestedSlotTextIsUnusable) {
  // 4u << 20 is 4194304 opening brackets.
  const std::string brackets(4u << 20, '[');
  SaveData r;
  EXPECT_FALSE(SaveData::FromJson(brackets, r));
  EXPECT_FALSE(SaveData::FromJson(R"({"DataKey":)" + brackets, r));
  // This record is complete and its brackets balance, so only the depth can be the ground for
  // refusal: 65 nested lists in a member that records don't have, plus the record's own object,
  // make 66 levels.
  EXPECT_FALSE(SaveData::FromJson(R"({"DataKey":["a"],"DataValue":[1],"Cypher":"","PlayTime":9,"x":)" +
                                      std::string(65, '[') + std::string(65, ']') + "}",
                                  r));
  Prefs& prefs = Engine::Get().prefs();
  // The same refusal seen from start-up: the main slot counts as unusable, and the valid reserve
  // with mark 2 is loaded without reporting lost progress.
  prefs.SetString("GD2024", R"({"DataKey":)" + std::string(100000, '['));
  prefs.SetString("RGD2024", Record({"nid", "mark"}, {40, 2}, 123.5f));
  Boot();
  EXPECT_EQ(GameData::GetValue("mark"), 2);
  EXPECT_FALSE(GameData::IsCrash);
}

// A write that did not reach the device is logged as a failure, never as a save.
TEST_F(GameDataManagerTest, AFailedWriteIsLoggedInsteadOfTheSavedLines) {
  Boot();
  Prefs& prefs = Engine::Get().prefs();
  // Done after Boot, so the store has opened normally and only later writes meet the directory
  // standing in the file's place.
  std::filesystem::remove(prefs.filePath());
  std::filesystem::create_directory(prefs.filePath());  // the rename over it fails
  // 301 seconds is past both spacings, ten seconds for the main slot and five minutes for the
  // reserve, so the pause and the scene load below each attempt a write.
  test::RunSeconds(301, 0.1f);
  Engine::Get().SendPause(true);
  Engine::Get().scenes().LoadScene("Other");
  test::RunFrames(1, 0.1f);
  EXPECT_EQ(Count("OnApplicationPause - SavedData"), 0);
  EXPECT_EQ(Count("GameDataManager - SavedReserveData"), 0);
  EXPECT_EQ(Count("GameDataManager - main slot could not be written"), 1);
  EXPECT_EQ(Count("GameDataManager - reserve slot could not be written"), 1);
  bool reason = false;
  // Searched as part of a line, unlike Count, because only the start of the reason and the path
  // are fixed here.
  for (auto& l : Log::Lines()) reason |= l.find("prefs: not written: cannot replace " + prefs.filePath()) != std::string::npos;
  EXPECT_TRUE(reason);
  // Once the device takes writes again, the next due save is reported.
  std::filesystem::remove(prefs.filePath());
  // Eleven seconds pass the main slot's ten-second spacing after the failed attempt, so the resume
  // event that follows is due to save.
  test::RunSeconds(11, 0.1f);
  Engine::Get().SendPause(false);
  EXPECT_EQ(Count("OnApplicationPause - SavedData"), 1);
  // A second Prefs opened on the same folder reads the file itself; the live store would hold the
  // key even if the write had failed.
  EXPECT_TRUE(Prefs(prefs.dataDir()).HasKey("GD2024"));
}

// The first reserve save is due after 300 seconds and each later one 300 seconds after the last.
// So 250 is too early, 301 saves, 590 is only 289 seconds later and is skipped, and 602 saves
// again.
TEST_F(GameDataManagerTest, ReserveSaveAtSceneLoadsAtMostEveryFiveMinutes) {
  Boot();
  Prefs& prefs = Engine::Get().prefs();
  auto loadAt = [&](double t) {
    // RunSeconds takes a duration, so the target time is turned into the distance from the current
    // clock. Targets therefore have to rise.
    test::RunSeconds(t - Engine::Get().clock(), 0.1f);
    Engine::Get().scenes().LoadScene("Other");
    // The requested load is carried out in the next frame, which moves the clock on by another 0.1
    // seconds.
    test::RunFrames(1, 0.1f);
  };
  loadAt(250);
  EXPECT_FALSE(prefs.HasKey("RGD2024"));
  loadAt(301);
  EXPECT_TRUE(prefs.HasKey("RGD2024"));
  EXPECT_EQ(Count("GameDataManager - SavedReserveData"), 1);
  loadAt(590);
  EXPECT_EQ(Count("GameDataManager - SavedReserveData"), 1);
  loadAt(602);
  EXPECT_EQ(Count("GameDataManager - SavedReserveData"), 2);
  // The save reached the device, not only the store in memory.
  std::map<std::string, std::variant<int32_t, std::string>> onDisk;
  std::string text;
  // Reading and parsing the file apart from the live store is what shows that the key was written
  // out.
  ASSERT_TRUE(AtomicFile::Read(prefs.filePath(), text));
  ASSERT_TRUE(Prefs::Parse(text, onDisk));
  EXPECT_TRUE(onDisk.count("RGD2024"));
}

// Pause, resume and quit share one spacing. Nothing is saved at 15; 25 saves; 30 is 5 seconds
// later and is skipped; 40 is 15 seconds after the last save and saves; 45 is skipped; 51 is 11
// seconds after 40 and saves.
TEST_F(GameDataManagerTest, MainSaveOnPauseResumeAndQuitAtMostEveryTenSeconds) {
  Boot();
  struct Step {
    double at;
    enum { Pause, Resume, Quit } what;
    // Running total since Boot, not the number of saves made by this step.
    int savesAfter;
  };
  const Step steps[] = {{15, Step::Pause, 0}, {25, Step::Pause, 1}, {30, Step::Resume, 1},
                        {40, Step::Pause, 2}, {45, Step::Quit, 2}, {51, Step::Quit, 3}};
  for (const Step& s : steps) {
    test::RunSeconds(s.at - Engine::Get().clock(), 0.1f);
    if (s.what == Step::Quit) Engine::Get().SendQuit();
    else Engine::Get().SendPause(s.what == Step::Pause);
    // Pause and resume log the same line and quit has its own, so the total needs both counts.
    int saves = Count("OnApplicationPause - SavedData") + Count("OnApplicationQuit - SavedData");
    EXPECT_EQ(saves, s.savesAfter) << "at " << s.at;
  }
  SaveData r;
  ASSERT_TRUE(SaveData::FromJson(Engine::Get().prefs().GetString("GD2024"), r));
  // The two keys are the new game's "nid" and "cdt"; cash travels in Cypher and is not in the
  // lists.
  EXPECT_EQ(r.DataKey.size(), 2u);
}

}  // namespace
}  // namespace hr
