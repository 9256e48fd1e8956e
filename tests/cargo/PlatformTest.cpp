// Bed areas stepped with real bodies: taking items, letting them go on the road, booking them.
#include "cargo/Platform.h"

#include <gtest/gtest.h>

#include "cargo/Cargo.h"
#include "cargo/PlatformRecurrent.h"
#include "cargo/CargoFixture.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/scene/Resources.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr::test {
namespace {

class PlatformTest : public CargoFixture {
 protected:
  static constexpr float kBedWidth = 6;  // the trigger area; the deck below is wider

  void SetUp() override {
    CargoFixture::SetUp();
    assets.Write("materials/Slick.json", R"({"friction": 0})");
    assets.Write("materials/Grip.json", R"({"friction": 1})");
  }

  // A kinematic truck at (0, 1): a 9-unit deck 0.2 thick, the bed area over its middle 6 units.
  template <class Area = Platform>
  Area* BuildBed() {
    truck = Body("Truck", {0, 1}, RigidbodyType2D::Kinematic, holder);
    Box(truck, {9, 0.2f});
    GameObject* bed = GameObject::Create("Bed", truck);
    bed->transform().SetLocalPosition({0, 0.7f});
    Box(bed, {kBedWidth, 1.2f}, true);
    return bed->AddComponent<Area>();
  }
  // A 0.8-unit box item resting on the deck at x, with a second box `tail` units to its left.
  Cargo* Item(float x, const char* material = nullptr, float tail = 0) {
    GameObject* o = Body("Item", {x, 1.5f}, RigidbodyType2D::Dynamic, holder);
    RB(o)->SetMass(100);
    auto* box = Box(o, {0.8f, 0.8f});
    if (material) box->SetMaterial(Engine::Get().resources().Load<PhysicsMaterial2D>(material));
    if (tail != 0) {
      GameObject* t = GameObject::Create("Tail", o);
      t->transform().SetLocalPosition({-tail, 0});
      Box(t, {0.8f, 0.8f});
    }
    return o->AddComponent<Cargo>();
  }
  // Turns the truck about its centre at `degreesPerSecond` for `seconds`, then holds it.
  void Tilt(float degreesPerSecond, double seconds) {
    RB(truck)->SetAngularVelocity(degreesPerSecond);
    RunSeconds(seconds);
    RB(truck)->SetAngularVelocity(0);
  }

  GameObject* truck = nullptr;
};

// Two items on a bed: the slick one slides off on the road and is booked lost; the other rides
// through the map, is tipped off in the import yard and is booked delivered.
TEST_F(PlatformTest, OneItemLostOnTheRoadOneDelivered) {
  GameData::SetValue("5_exn", 2);
  GamePlay::CargoAmount = 2;
  BuildBed();
  Enter(3);
  Ref<Cargo> slick = Item(-1.5f, "Slick");
  Ref<Cargo> grip = Item(1.5f, "Grip");
  RunSeconds(1);
  for (Cargo* c : {slick.get(), grip.get()}) {
    EXPECT_EQ(c->StatusID, Cargo::kOnPlatform);
    EXPECT_EQ(c->gameObject().parent(), truck);
  }
  ToMap();
  EXPECT_EQ(GamePlay::CargoAmount, 0);
  ASSERT_TRUE(slick && grip) << "the map leaves the load on the truck";

  Enter(2);
  slick->IsLoss = true;
  Tilt(10, 2);  // 20 degrees: past the slick item's grip, within the other's
  RunSeconds(3);
  EXPECT_EQ(slick->StatusID, Cargo::kLoose);
  EXPECT_EQ(slick->gameObject().parent(), holder);
  EXPECT_EQ(slick->gameObject().layer(), Cargo::kLostLayer);
  EXPECT_EQ(grip->StatusID, Cargo::kOnPlatform);
  ToMap();
  EXPECT_FALSE(slick);
  EXPECT_EQ(GameData::GetValue("5_exn"), 1);

  Enter(4);
  Tilt(15, 3);  // 45 degrees: the gripping item slides off too
  RunSeconds(3);
  EXPECT_EQ(grip->StatusID, Cargo::kLoose);
  EXPECT_EQ(grip->gameObject().layer(), 0) << "only the road's losses change layer";
  ToMap();
  EXPECT_FALSE(grip);
  EXPECT_EQ(GameData::GetValue("5_exn"), 0);
  EXPECT_EQ(GameData::GetValue("5_imn"), 1);
}

// A long item slides until its tail collider is past the bed area's edge: it stays on the bed.
TEST_F(PlatformTest, ItemLeavesOnlyWithItsLastCollider) {
  Platform* bed = BuildBed();
  Enter(2);
  Cargo* item = Item(-1.1f, nullptr, 1.0f);
  RunSeconds(1);
  ASSERT_EQ(bed->CollidersInside(*item), 2);
  RB(&item->gameObject())->SetVelocity({-3.3f, 0});  // slides about 1.4 units on friction 0.4
  RunSeconds(2);
  EXPECT_LT(item->gameObject().transform().position().x, -2.1f) << "the tail is past the edge";
  EXPECT_EQ(bed->CollidersInside(*item), 1);
  EXPECT_EQ(item->StatusID, Cargo::kOnPlatform);
  EXPECT_EQ(item->gameObject().parent(), truck);
}

// An item still held by a loader as it comes to rest in the area is taken only by a recurrent
// area, at its first scan after the release.
TEST_F(PlatformTest, HeldItemIsTakenOnlyByARecurrentArea) {
  for (bool recurrent : {false, true}) {
    SCOPED_TRACE(recurrent ? "recurrent" : "plain");
    SetUp();
    if (recurrent) BuildBed<PlatformRecurrent>()->PaltformID = 4;
    else BuildBed();
    Enter(3);
    Cargo* item = Item(0);
    item->StatusID = Cargo::kYardHeld;
    RunSeconds(1);
    item->StatusID = Cargo::kLoose;  // released
    RunSeconds(PlatformRecurrent::kScanSeconds + 0.05);
    EXPECT_EQ(item->StatusID, recurrent ? 4 : Cargo::kLoose);
    EXPECT_EQ(item->gameObject().parent(), recurrent ? truck : holder);
  }
}

}  // namespace
}  // namespace hr::test
