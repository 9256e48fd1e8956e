// A whole first run of the game, headless: the new game reaches the main slot when the app quits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/device/AtomicFile.h"
#include "platform/device/Prefs.h"
#include "state/GameData.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

TEST(FirstRunTest, ThirtySecondsThenQuitLeaveTheNewGameInTheMainSlot) {
  test::TempDir data;
  // 1800 frames of 1/60 s: past the first 20 s in which no main save happens.
  std::string cmd = std::string(HR_HAULROAD_EXE) + " --headless --frames 1800 --data-dir " + data.path() +
                    " > " + (data / "out.txt") + " 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  std::string text;
  ASSERT_TRUE(AtomicFile::Read(data / "prefs.json", text));
  std::map<std::string, std::variant<int32_t, std::string>> prefs;
  ASSERT_TRUE(Prefs::Parse(text, prefs));
  ASSERT_TRUE(prefs.count("GD2024"));
  ASSERT_TRUE(std::holds_alternative<std::string>(prefs["GD2024"]));
  auto record = nlohmann::ordered_json::parse(std::get<std::string>(prefs["GD2024"]));

  std::vector<std::string> members;
  for (auto& [name, value] : record.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"DataKey", "DataValue", "Cypher", "PlayTime"}));
  std::map<std::string, int32_t> vars;
  auto keys = record["DataKey"].get<std::vector<std::string>>();
  auto values = record["DataValue"].get<std::vector<int32_t>>();
  ASSERT_EQ(keys.size(), values.size());
  for (size_t i = 0; i < keys.size(); ++i) vars[keys[i]] = values[i];
  EXPECT_EQ(vars, (std::map<std::string, int32_t>{{"nid", 39}, {"cdt", 20000}}));
  EXPECT_EQ(GameData::EncryptDecrypt(record["Cypher"].get<std::string>()), "20000");
  // No cash display was shown, so no play time was counted.
  EXPECT_EQ(record["PlayTime"].get<float>(), 0.0f);
}

}  // namespace
}  // namespace hr
