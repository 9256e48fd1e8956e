// Game variables and the scrambled cash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "state/GameData.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Game variables, the scrambled cash text and the cash listeners are static members of GameData,
// so these tests work on one shared state that is reset before each of them. Cash is kept as
// scrambled decimal text in Cypher: a change reads it, adds an amount, scrambles the sum again and
// tells the listeners the new total. The listener tests record the calls in a list, which checks
// both who was called and in what order.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override { GameData::Reset(); }
};

TEST_F(GameDataTest, AbsentKeysReadZeroAndWritesOverwrite) {
  EXPECT_EQ(GameData::GetValue("nid"), 0);
  GameData::SetValue("nid", 39);
  // The second write replaces the first, so the table still has one entry below. Removing the key
  // twice is allowed as well.
  GameData::SetValue("nid", 40);
  EXPECT_EQ(GameData::GetValue("nid"), 40);
  EXPECT_EQ(GameData::GameVariables.size(), 1u);
  GameData::RemoveValue("nid");
  GameData::RemoveValue("nid");
  EXPECT_EQ(GameData::GetValue("nid"), 0);
  EXPECT_EQ(GameData::GetValue("NID"), 0);  // keys are case-sensitive
}

// Keys are compared as text, so a padded "03_eng" would be a different variable from "3_eng". A
// negative number keeps its sign.
TEST_F(GameDataTest, CompositeKeysHaveNoLeadingZeros) {
  EXPECT_EQ(GameData::Key(10, "_eng"), "10_eng");
  EXPECT_EQ(GameData::Key(3, "_eng"), "3_eng");
  EXPECT_EQ(GameData::Key(-1, "_tsk"), "-1_tsk");
}

TEST_F(GameDataTest, ScramblingIsItsOwnInverseAndKeepsLength) {
  // The samples cover a sign, an empty text and letters of several bytes in UTF-8, so the
  // scrambling may not depend on the input being digits.
  for (std::string s : {"20000", "-2000", "", "Grüße, привет"}) {
    std::string once = GameData::EncryptDecrypt(s);
    EXPECT_EQ(GameData::EncryptDecrypt(once), s);
  }
  EXPECT_EQ(GameData::EncryptDecrypt("20000").size(), 5u);
  // Guards against a scramble that changes nothing, which would pass both the inverse and the
  // length checks.
  EXPECT_NE(GameData::EncryptDecrypt("20000"), "20000");
}

TEST_F(GameDataTest, CashChangesByAmountsAndGoesBelowZero) {
  EXPECT_EQ(GameData::GetCash(), 0);
  GameData::SetCash(1000);
  // SetCash adds its argument instead of storing it: 0 + 1000 - 3000 = -2000.
  GameData::SetCash(-3000);
  EXPECT_EQ(GameData::GetCash(), -2000);
  EXPECT_EQ(GameData::EncryptDecrypt(GameData::Cypher), "-2000");
}

TEST_F(GameDataTest, UnreadableCypherReadsZeroAndIsOverwritten) {
  // The text must be a number as a whole: "12a" reads as 0, not as the leading 12.
  GameData::Cypher = GameData::EncryptDecrypt("12a");
  EXPECT_EQ(GameData::GetCash(), 0);
  GameData::Cypher = GameData::EncryptDecrypt("99999999999");  // beyond 32 bits
  EXPECT_EQ(GameData::GetCash(), 0);
  // The unreadable cash counts as 0 in the sum, so 0 + 500 leaves a readable 500.
  GameData::SetCash(500);
  EXPECT_EQ(GameData::GetCash(), 500);
}

TEST_F(GameDataTest, ListenersHearEveryChangeInOrderUntilTheyLeave) {
  std::vector<std::string> heard;
  auto a = GameData::SubscribeCash([&](int32_t c) { heard.push_back("a" + std::to_string(c)); });
  GameData::SubscribeCash([&](int32_t c) { heard.push_back("b" + std::to_string(c)); });
  GameData::SetCash(100);
  GameData::SetCash(0);  // an unchanged cash is still announced
  GameData::UnsubscribeCash(a);
  // Listeners get the new total, not the amount: 100 + 5 is heard as 105, and only by b, since a
  // has left.
  GameData::SetCash(5);
  EXPECT_EQ(heard, (std::vector<std::string>{"a100", "b100", "a100", "b100", "b105"}));
}

// Three ways to end a listener are compared: destroying its owner, resetting the token from
// ListenCash, and dropping all listeners of an owner. The three cash changes are heard by gone,
// token and kept, then by token and kept, then by kept alone.
TEST_F(GameDataTest, OwnedCashListenersAreNeverCalledOnceTheOwnerIsDestroyed) {
  test::TempDir dir;
  test::FreshEngine(dir.path());
  auto* kept = GameObject::Create("kept")->AddComponent<Component>();
  auto* gone = GameObject::Create("gone")->AddComponent<Component>();
  std::vector<std::string> heard;
  GameData::SubscribeCash(*gone, [&](int32_t) { heard.push_back("gone"); });
  Subscription token = GameData::ListenCash(*kept, [&](int32_t) { heard.push_back("token"); });
  GameData::SubscribeCash(*kept, [&](int32_t) { heard.push_back("kept"); });
  GameData::SetCash(1);
  GameObject::Destroy(gone);
  GameData::SetCash(1);  // destruction requested: already not called
  // Ends only the listener behind this token; the other one with the same owner goes on hearing
  // changes.
  token.Reset();
  GameData::SetCash(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"gone", "token", "kept", "token", "kept", "kept"}));
  GameData::UnsubscribeCashOwner(*kept);
  EXPECT_EQ(GameData::CashListenerCount(), 0u);
}

}  // namespace
}  // namespace hr
