// The yard's spawners: the one-time stack, the refilling stack and the dispenser.
#include <gtest/gtest.h>

#include "cargo/CargoRespawn.h"
#include "cargo/CargoSpawn.h"
#include "cargo/Platform.h"
#include "cargo/Transporter.h"
#include "cargo/CargoFixture.h"

namespace hr::test {
namespace {

class SpawnersTest : public CargoFixture {};

TEST_F(SpawnersTest, OneTimeStackPlacesAtLeastOneUnitAndStopsBelowTheHeight) {
  const float h = UnitHeight();
  ASSERT_GT(h, 0);
  struct Case {
    int32_t amount;
    float spawnHeight;  // in units of h above the spot
    size_t placed;
  };
  for (const Case& c : {Case{5, 10, 5}, Case{5, 3.5f, 3}, Case{0, 10, 1}, Case{4, 0.5f, 1}}) {
    SetUp();
    GamePlay::CargoAmount = c.amount;
    GameObject* spot = GameObject::Create("Spot");
    auto* spawn = spot->AddComponent<CargoSpawn>();
    spawn->SpawnHeight = c.spawnHeight * h;
    RunFrames(1);
    const auto units = Units();
    ASSERT_EQ(units.size(), c.placed) << "amount " << c.amount << " height " << c.spawnHeight;
    for (size_t i = 0; i < units.size(); ++i)
      EXPECT_NEAR(units[i]->transform().position().y, h * (0.5f + static_cast<float>(i)), 1e-4f);
  }
}

// A rack: a trigger around the spot; units one a frame, the rest only after the spot is empty.
TEST_F(SpawnersTest, RefillingStackKeepsTheRestUntilTheSpotIsEmpty) {
  const float h = UnitHeight();
  GamePlay::CargoAmount = 5;
  GameObject* spot = GameObject::Create("Rack");
  Box(spot, {0.5f, 0.5f}, true)->SetOffset({0, 0.5f});
  auto* rack = spot->AddComponent<CargoRespawn>();
  rack->SpawnHeight = 2.5f * h;  // two units a stack
  RunFrames(1);
  EXPECT_EQ(Units().size(), 1u) << "one a frame";
  RunFrames(5);
  EXPECT_EQ(Units().size(), 2u);
  EXPECT_EQ(rack->CargoAmount, 3);
  for (GameObject* u : Units()) GameObject::Destroy(u);  // taken away
  RunFrames(5);
  EXPECT_EQ(Units().size(), 2u) << "a new stack from the rest";
  EXPECT_EQ(rack->CargoAmount, 1);

  SetUp();  // nothing to place, or no room for one unit: none
  for (auto [amount, height] : {std::pair{0, 10.0f}, {3, 0.5f}}) {
    GamePlay::CargoAmount = amount;
    GameObject::Create("Rack")->AddComponent<CargoRespawn>()->SpawnHeight = height * h;
    RunFrames(3);
  }
  EXPECT_TRUE(Units().empty());
}

// A hopper over a bay: a bed drives in, the button shows, three units drop a second apart.
TEST_F(SpawnersTest, DispenserDropsOneASecondTurningEachSixtyDegrees) {
  GamePlay::CargoAmount = 3;
  GameObject* hopper = GameObject::Create("Hopper");
  hopper->transform().SetPosition({0, 5});
  Box(hopper, {2, 2}, true);
  GameObject* drop = GameObject::Create("Drop", hopper);
  GameObject* button = GameObject::Create("Button");
  button->SetActive(false);
  auto* feeder = hopper->AddComponent<Transporter>();
  feeder->SpawnTransform = drop;
  feeder->LoaderButton = button;
  GameObject* truck = Body("Truck", {10, 5});  // a real truck's body is dynamic
  RB(truck)->SetGravityScale(0);
  GameObject* bed = GameObject::Create("Bed", truck);
  Box(bed, {2, 1}, true);
  bed->AddComponent<Platform>();
  RunFrames(2);
  truck->transform().SetPosition({0, 5});
  RunFrames(3);
  ASSERT_TRUE(button->activeSelf());

  feeder->Load(true);
  const double start = Engine::Get().clock();
  std::vector<double> times;
  std::vector<float> turns;
  std::vector<Cargo*> dropped;
  while (Engine::Get().clock() - start < 4.5) {
    RunFrames(1);
    if (feeder->CargoAmount + static_cast<int32_t>(times.size()) < 3) {
      times.push_back(Engine::Get().clock() - start);
      turns.push_back(drop->transform().rotation());
    }
  }
  ASSERT_EQ(times.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(times[i], 1.0 + static_cast<double>(i), 0.05);
    EXPECT_NEAR(turns[i], 60.0f * static_cast<float>(i + 1), 1e-3f);
  }
  EXPECT_EQ(truck->childCount(), 4u) << "the bed and the three units it took";
  EXPECT_FALSE(feeder->IsTransporter) << "stopped at the fourth tick";

  feeder->CargoAmount = 2;
  feeder->Load(true);
  truck->transform().SetPosition({10, 5});  // the bed leaves
  RunFrames(3);
  EXPECT_FALSE(feeder->IsTransporter);
  EXPECT_FALSE(button->activeSelf());
  RunSeconds(2);
  EXPECT_EQ(feeder->CargoAmount, 2) << "nothing dropped once the bed has left";
}

}  // namespace
}  // namespace hr::test
