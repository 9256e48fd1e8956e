// The shipped container yard: the real gantry lifts, carries and sets down the heaviest container
// of the series (2300 kg) under control, with the hoist forces its scene scales to kilograms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cargo/Cargo.h"
#include "cargo/MovableLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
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
    body = item->gameObject().GetComponent<Rigidbody2D>();
    half = item->gameObject().GetComponent<BoxCollider2D>()->Size.y / 2;
  }

  // Drives hook A over the container's left lug, lowers both hooks onto its roof and couples.
  void Couple() {
    const float roof = ItemY() + half;
    loader->Wheel(5);
    for (int i = 0; i < 600 && GantryX() < 41.49f; ++i) RunFrames(1);
    loader->Wheel(0);
    RunSeconds(1.5);
    ASSERT_NEAR(GantryX(), 42, 0.2f) << "hook A over the left lug";
    loader->Lift(4);
    for (int i = 0; i < 600 && HookY() > roof + 0.55f; ++i) RunFrames(1);
    RunSeconds(0.3);
    loader->Lift(0);
    loader->Coupler();
    ASSERT_TRUE(loader->IsCoupled);
  }
  float ItemY() const { return item->transform().position().y; }
  float ItemX() const { return item->transform().position().x; }
  float Tilt() const { return std::fabs(item->transform().rotation()); }
  float HookY() const { return loader->CouplerA->transform().position().y; }
  float GantryX() const { return gantry->transform().position().x; }

  TempDir data;
  GameObject* holder = nullptr;
  GameObject* gantry = nullptr;
  MovableLoader* loader = nullptr;
  Ref<Cargo> item;
  Rigidbody2D* body = nullptr;
  float half = 0;  // the container's half height, units
};

TEST_F(GantryYardTest, HeaviestContainerRisesIsCarriedLevelAndLowersAtTheDrivenSpeed) {
  ASSERT_FLOAT_EQ(body->Mass, 2300);
  Couple();
  loader->Lift(-4);
  RunSeconds(0.5);
  const float low = ItemY();
  RunSeconds(1);
  EXPECT_NEAR(ItemY() - low, 1.6f, 0.1f) << "40 kN lifts 2.3 t at 1.6 units/s";
  RunSeconds(2);  // up to the top
  loader->Lift(0);
  RunSeconds(1);
  const float held = ItemY();
  EXPECT_NEAR(HookY() - 0.5f - half - held, 0, 0.03f) << "hanging under the hook, no sag in the weld";
  EXPECT_GT(held - half, 3.75f + 0.2f) << "its bottom clears the highest cab that brings a bed";
  RunSeconds(1);
  EXPECT_NEAR(ItemY(), held, 0.02f) << "released hoists hold it";

  // Carried over the truck and stopped: it stays level under the hook, without sway.
  const float offset = ItemX() - GantryX();
  float tilt = 0, swing = 0;
  loader->Wheel(-5);
  for (int i = 0; i < 600 && GantryX() > 28; ++i) {
    RunFrames(1);
    tilt = std::max(tilt, Tilt());
    swing = std::max(swing, std::fabs(ItemX() - GantryX() - offset));
  }
  loader->Wheel(0);
  for (int i = 0; i < 90; ++i) {
    RunFrames(1);
    tilt = std::max(tilt, Tilt());
    swing = std::max(swing, std::fabs(ItemX() - GantryX() - offset));
  }
  EXPECT_LT(GantryX(), 28.1f);
  EXPECT_LT(tilt, 0.5f) << "degrees";
  EXPECT_LT(swing, 0.05f);
  EXPECT_NEAR(ItemY(), held, 0.03f);

  loader->Lift(4);
  RunSeconds(0.5);
  const float high = ItemY();
  RunSeconds(0.5);
  EXPECT_NEAR(high - ItemY(), 0.8f, 0.1f) << "32 kN lowers it at 1.6 units/s, no faster";
}

// Back on the plinth after a lift, released: it stands where it was set, loose.
TEST_F(GantryYardTest, HeaviestContainerIsSetDownAndReleased) {
  const float standing = ItemY();
  Couple();
  loader->Lift(-4);
  RunSeconds(1.5);
  loader->Lift(0);
  RunSeconds(0.5);
  ASSERT_GT(ItemY(), standing + 1.5f);
  loader->Lift(4);
  for (int i = 0; i < 600 && ItemY() > standing + 0.02f; ++i) RunFrames(1);
  RunSeconds(0.3);
  loader->Lift(0);
  loader->Coupler();
  EXPECT_EQ(item->StatusID, Cargo::kLoose);
  loader->Lift(-4);
  RunSeconds(1);
  loader->Lift(0);
  RunSeconds(1);
  EXPECT_NEAR(ItemY(), standing, 0.02f);
  EXPECT_LT(Tilt(), 0.2f);
  EXPECT_GT(HookY(), ItemY() + half + 1) << "the hooks went up without it";
}

// 4 t on one hook is more than the 40 kN hoist lifts: it stays on the plinth, the free hook rises.
TEST_F(GantryYardTest, ATooHeavyContainerDoesNotRise) {
  body->SetMass(4000);
  const float standing = ItemY();
  Couple();
  const float hookB = loader->CouplerB->transform().position().y;
  loader->Lift(-4);
  RunSeconds(1.5);
  EXPECT_NEAR(ItemY(), standing, 0.02f);
  EXPECT_GT(loader->CouplerB->transform().position().y, hookB + 1.5f);
}

}  // namespace
}  // namespace hr::test
