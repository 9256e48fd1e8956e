// The shipped container yard: the real gantry lifts and lowers the heaviest container of the
// series under control, with the forces its hoists are given.
#include <gtest/gtest.h>

#include <vector>

#include "cargo/Cargo.h"
#include "cargo/MovableLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr::test {
namespace {

class GantryYardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshEngine(data.path());
    GamePlay::CategoryID = 6;
    GameData::SetValue("6_tsk", 5);  // the last, heaviest container
    GamePlay::CargoAmount = 1;
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Export_6"));
    // Published after the load, which clears the scene's objects; the stack starts next frame.
    holder = GameObject::Create("Holder");
    GamePlay::SetObject(holder);
    RunSeconds(0.5);
    gantry = GameObject::FindPath("/Gantry");
    ASSERT_NE(gantry, nullptr);
    loader = gantry->GetComponent<MovableLoader>();
    ASSERT_NE(loader, nullptr);
    std::vector<Cargo*> items;
    holder->GetComponentsInChildren(items);
    ASSERT_EQ(items.size(), 1u);
    item = items[0];
  }
  float ItemY() const { return item->transform().position().y; }
  float HookY() const { return loader->CouplerA->transform().position().y; }

  TempDir data;
  GameObject* holder = nullptr;
  GameObject* gantry = nullptr;
  MovableLoader* loader = nullptr;
  Ref<Cargo> item;
};

TEST_F(GantryYardTest, HeaviestContainerRisesAndLowersAtTheDrivenSpeed) {
  const float roof = ItemY() * 2;  // standing on the ground
  loader->Wheel(5);
  for (int i = 0; i < 600 && gantry->transform().position().x < 41.49f; ++i) RunFrames(1);
  loader->Wheel(0);
  RunSeconds(1.5);
  ASSERT_NEAR(gantry->transform().position().x, 42, 0.2f) << "hook A over the left lug";
  loader->Lift(4);
  for (int i = 0; i < 600 && HookY() > roof + 0.55f; ++i) RunFrames(1);
  RunSeconds(0.3);
  loader->Lift(0);
  loader->Coupler();
  ASSERT_TRUE(loader->IsCoupled);

  loader->Lift(-4);
  RunSeconds(0.5);
  const float low = ItemY();
  RunSeconds(1);
  EXPECT_NEAR(ItemY() - low, 1.6f, 0.1f) << "100 N lifts it at 1.6 units/s";
  loader->Lift(0);
  RunSeconds(1);
  const float held = ItemY();
  RunSeconds(1);
  EXPECT_NEAR(ItemY(), held, 0.02f) << "released hoists hold it";
  loader->Lift(4);
  RunSeconds(0.5);
  const float high = ItemY();
  RunSeconds(0.5);
  EXPECT_NEAR(high - ItemY(), 0.8f, 0.1f) << "80 N lowers it at 1.6 units/s, no faster";
}

}  // namespace
}  // namespace hr::test
