// The bookkeeping of cargo items when the vehicle holder is hidden as the map opens.
#include "cargo/Cargo.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "cargo/CargoFixture.h"

namespace hr::test {
namespace {

using Booking = Cargo::Booking;

TEST(CargoBooking, StatusAndLastSceneDecideTheBooking) {
  struct Case {
    int32_t status;
    bool isExport;
    int32_t lastScene;
    Booking expected;
  };
  const std::vector<Case> cases = {
      {0, false, 2, Booking::Lost},      {1, true, 2, Booking::Lost},
      {0, true, 4, Booking::Delivered},  {1, false, 4, Booking::Delivered},
      {0, true, 3, Booking::Returned},   {1, true, 3, Booking::Returned},
      {0, false, 3, Booking::Discarded}, {0, true, 0, Booking::Discarded},
      {2, false, 3, Booking::CountedOut}, {3, false, 2, Booking::CountedOut}, {4, false, 4, Booking::CountedOut},
      {3, true, 3, Booking::None},       {4, true, 2, Booking::None},
      {5, false, 2, Booking::None},      {9, true, 4, Booking::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cargo::BookingFor(c.status, c.isExport, c.lastScene), c.expected)
        << "status " << c.status << " export " << c.isExport << " scene " << c.lastScene;
}

// Items built in code under the holder, without bodies.
class CargoLedger : public CargoFixture {
 protected:
  Cargo* Item(int32_t status = Cargo::kLoose) {
    GameObject* o = GameObject::Create("Item", holder);
    auto* c = o->AddComponent<Cargo>();
    c->StatusID = status;
    return c;
  }
  static int32_t Exn() { return GameData::GetValue("5_exn"); }
  static int32_t Imn() { return GameData::GetValue("5_imn"); }
};

// Order of 5: three loaded, one lost on the road, two delivered, then the last two.
TEST_F(CargoLedger, WorkedSequenceOfFiveUnits) {
  GameData::SetValue("5_exn", 5);
  GamePlay::CargoAmount = 5;

  Enter(3);  // export yard: 3 on the bed, 2 loose in the yard
  Cargo* a = Item(3);
  Cargo* b = Item(3);
  Cargo* c = Item(3);
  Ref<Cargo> yard1 = Item(0), yard2 = Item(1);
  ToMap();
  EXPECT_EQ(GamePlay::CargoAmount, 2);
  EXPECT_FALSE(yard1) << "loose yard units are destroyed, not counted";
  EXPECT_FALSE(yard2);
  EXPECT_EQ(Exn(), 5);

  Enter(2);  // the road: one slides off
  a->StatusID = 0;
  ToMap();
  EXPECT_EQ(Exn(), 4);
  EXPECT_EQ(GamePlay::CargoAmount, 2);

  Enter(4);  // import yard: the other two unloaded
  b->StatusID = 0;
  c->StatusID = 1;
  ToMap();
  EXPECT_EQ(Exn(), 2);
  EXPECT_EQ(Imn(), 2);
  EXPECT_EQ(Exn() - GamePlay::CargoAmount, 0) << "nothing left with the truck";

  Enter(3);
  Cargo* d = Item(3);
  Cargo* e = Item(2);
  ToMap();
  EXPECT_EQ(GamePlay::CargoAmount, 0);
  Enter(4);
  d->StatusID = 0;
  e->StatusID = 0;
  ToMap();
  EXPECT_EQ(Exn(), 0);
  EXPECT_EQ(Imn(), 4);
}

TEST_F(CargoLedger, CountedOutOnceAndReturnedOnlyWhenCountedOut) {
  GamePlay::CargoAmount = 4;
  Enter(3);
  Cargo* carried = Item(3);
  Ref<Cargo> never = Item(0);
  ToMap();
  Enter(3);  // leaving the export yard again with the same item on the truck
  ToMap();
  EXPECT_EQ(GamePlay::CargoAmount, 3);
  EXPECT_TRUE(carried->IsExport);
  EXPECT_FALSE(never);

  Enter(3);  // carried back and unloaded in the export yard
  Ref<Cargo> back = carried;
  carried->StatusID = 0;
  Cargo* fresh = Item(0);
  ToMap();
  EXPECT_FALSE(back);
  EXPECT_EQ(GamePlay::CargoAmount, 4) << "only the counted-out unit returns";
  (void)fresh;
}

TEST_F(CargoLedger, LossMovesToTheLostLayerOnlyWhenTheTemplateSaysSo) {
  Enter(2);
  for (bool isLoss : {true, false}) {
    Cargo* c = Item(0);
    c->IsLoss = isLoss;
    auto* sprite = c->gameObject().AddComponent<SpriteRenderer>();
    sprite->sortingOrder = 4;
    c->gameObject().SetLayer(9);
    GameObject* pallet = GameObject::Create("Pallet", &c->gameObject());  // a collider of its own
    pallet->SetLayer(12);
    c->Loss();
    EXPECT_EQ(c->gameObject().layer(), isLoss ? Cargo::kLostLayer : 9);
    EXPECT_EQ(pallet->layer(), isLoss ? Cargo::kLostLayer : 12);
    EXPECT_EQ(sprite->sortingOrder, isLoss ? 3 : 4);
  }
}

}  // namespace
}  // namespace hr::test
