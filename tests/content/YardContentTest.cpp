// The shipped yards of categories 1, 3 and 4 judged by stepping their physics: the log deck's pile
// stands on its bunks between the stakes and builds again once emptied (neither bunks, stakes nor
// the ground may keep its check area busy), rocks tipped over the unloading yard's pit come to
// rest inside it, and every machine of the series climbs the machinery yard's ramp onto a deck at
// the lowboy's height under its own drive, stands there locked and backs down again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cargo/Cargo.h"
#include "cargo/CargoRespawn.h"
#include "cargo/CargoSpecific.h"
#include "cargo/PlatformSpecific.h"
#include "cargo/SpecificControl.h"
#include "platform/physics/BoxCollider2D.h"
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

// A static deck where the lowboy's stands behind truck 9 (rear at 13.4, top 1.08, 9 long), the
// bed's area over it from 14.3 to 22.3 as on the trailer, and the trailer's steel ramp (2.7 long,
// 0.12 thick, hinged at the deck's rear) as it comes to rest in the concrete ramp's rebate, at
// the concrete's slope (12.7°), its lower end at x 10.8.
void LowboyDeck(GameObject* holder) {
  GameObject* deck = GameObject::Create("Deck", holder);
  deck->transform().SetPosition({17.9f, 0.98f});
  deck->AddComponent<BoxCollider2D>()->SetSize({9, 0.2f});
  GameObject* ramp = GameObject::Create("Ramp", holder);
  ramp->transform().SetPositionAndRotation({12.133f, 0.783f}, 12.71f);
  ramp->AddComponent<BoxCollider2D>()->SetSize({2.7f, 0.12f});
  GameObject* area = GameObject::Create("Bed", deck);
  area->transform().SetLocalPosition({0.4f, 0.7f});
  auto* trigger = area->AddComponent<BoxCollider2D>();
  trigger->SetSize({8, 1.2f});
  trigger->SetTrigger(true);
  area->AddComponent<PlatformSpecific>();
}

// Drives at `input` until `done` or `seconds` have passed; true when done.
template <class Done>
bool DriveUntil(SpecificControl& control, float input, float seconds, Done done) {
  control.Motor(input);
  for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) RunFrames(1);
  control.Motor(0);
  return done();
}

TEST_F(YardContentTest, EveryMachineClimbsTheRampOntoTheDeckAndBacksDownAgain) {
  for (int index = 0; index < 6; ++index) {
    SCOPED_TRACE("4_cargo_" + std::to_string(index));
    GameData::SetValue("4_tsk", index);
    GamePlay::RemoveObject<CargoSpecific>(nullptr);
    for (size_t i = holder->childCount(); i-- > 0;) GameObject::Destroy(holder->GetChild(i));
    RunFrames(1);
    LowboyDeck(holder);
    Open(4, true, 1);
    RunFrames(2);
    auto* control = GameObject::FindPath("/Camera")->GetComponent<SpecificControl>();
    ASSERT_NE(control, nullptr);
    CargoSpecific* unit = GamePlay::GetObject<CargoSpecific>();
    ASSERT_NE(unit, nullptr);
    auto x = [&] { return unit->transform().position().x; };
    RunSeconds(0.5);
    EXPECT_NEAR(x(), 0, 0.05f) << "waits at its place";

    ASSERT_TRUE(DriveUntil(*control, 1, 20, [&] { return x() > 17.5f; })) << "stuck at x " << x();
    RunSeconds(1);
    EXPECT_EQ(unit->StatusID, 3);
    const float parked = x();
    RunSeconds(2);
    EXPECT_NEAR(x(), parked, 0.02f) << "stands locked on the deck";
    EXPECT_NEAR(unit->transform().rotation(), 0, 2) << "level on the deck";

    ASSERT_TRUE(DriveUntil(*control, -1, 20, [&] { return x() < 3; })) << "stuck at x " << x();
    RunSeconds(1);
    EXPECT_EQ(unit->StatusID, 0);
    EXPECT_LT(unit->transform().position().y, 0.1f) << "back on the ground";
  }
}

}  // namespace
}  // namespace hr::test
