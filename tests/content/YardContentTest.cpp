// The shipped yards of categories 1 and 3 judged by stepping their physics: the log deck's pile
// stands on its bunks between the stakes and builds again once emptied (neither bunks, stakes nor
// the ground may keep its check area busy), and rocks tipped over the unloading yard's pit come to
// rest inside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cargo/Cargo.h"
#include "cargo/CargoRespawn.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"
#include "support/TestEngine.h"

namespace hr::test {
namespace {

namespace fs = std::filesystem;

class YardContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshEngine(data.path(), (fs::path(HR_TEST_DIR).parent_path() / "assets").string());
    holder = GameObject::Create("Holder");
    SceneManager::DontDestroyOnLoad(holder);
    GamePlay::SetObject(holder);
  }

  // Opens a yard as the map does, for `amount` units of order 0 of its category.
  void Open(int32_t category, bool loading, int32_t amount) {
    GamePlay::CategoryID = category;
    GamePlay::CargoAmount = amount;
    GamePlay::SceneID = GamePlay::LastSceneID = loading ? SceneList::kExportNumber : SceneList::kImportNumber;
    const std::string scene = loading ? SceneList::Export(category) : SceneList::Import(category);
    ASSERT_TRUE(Engine::Get().scenes().LoadNow(scene)) << scene;
  }

  std::vector<GameObject*> Units() const {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < holder->childCount(); ++i)
      if (GameObject* c = holder->GetChild(i); c->GetComponent<Cargo>()) out.push_back(c);
    return out;
  }

  TempDir data;
  GameObject* holder = nullptr;
};

TEST_F(YardContentTest, LogDeckStandsOnItsBunksBetweenTheStakesAndBuildsAgainOnceEmptied) {
  Open(1, true, 9);
  RunSeconds(2);
  const auto first = Units();
  ASSERT_GE(first.size(), 3u) << "a pile up to 2.2 high";
  ASSERT_LT(first.size(), 9u) << "some logs wait for the next pile";
  const float left = GameObject::FindPath("/LogDeck/StakeA")->transform().position().x;
  const float right = GameObject::FindPath("/LogDeck/StakeB")->transform().position().x;
  for (GameObject* log : first) {
    const Bounds b = log->GetComponent<SpriteRenderer>()->bounds();  // the log's picture is its box
    EXPECT_GT(b.min().y, 0.28f) << "on the bunks, not on the ground";
    EXPECT_GT(b.min().x, left) << "inside the stakes";
    EXPECT_LT(b.max().x, right) << "inside the stakes";
  }
  const auto* pile = GameObject::FindPath("/LogDeck/Pile")->GetComponent<CargoRespawn>();
  const int32_t rest = pile->CargoAmount;
  ASSERT_GT(rest, 0);

  for (size_t i = 0; i < first.size(); ++i)  // carried away: set down far along the yard
    first[i]->transform().SetPosition({60.0f + 4.0f * static_cast<float>(i), 1.0f});
  RunSeconds(1);
  EXPECT_EQ(Units().size(), first.size() + static_cast<size_t>(rest)) << "the rest of the order piled on the deck";
  EXPECT_EQ(pile->CargoAmount, 0);
}

TEST_F(YardContentTest, RocksTippedOverThePitStayInIt) {
  Open(3, false, 0);
  const Template* rock = Engine::Get().resources().Load<Template>("3_cargo_0");
  ASSERT_NE(rock, nullptr);
  std::vector<GameObject*> rocks;
  for (int i = 0; i < 12; ++i) {
    GameObject* r = rock->Instantiate(holder);
    r->transform().SetPosition({9.4f + 0.4f * static_cast<float>(i), 1.2f + 0.3f * static_cast<float>(i % 3)});
    rocks.push_back(r);
  }
  RunSeconds(3);
  for (GameObject* r : rocks) {
    const Vector3 at = r->transform().position();
    EXPECT_LT(at.y, -1.0f) << "on the pit's floor (1.5 deep)";
    EXPECT_GT(at.x, 8.6f);
    EXPECT_LT(at.x, 14.4f);
  }
}

}  // namespace
}  // namespace hr::test
