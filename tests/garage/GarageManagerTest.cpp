// Showroom: stepping through vehicles and trailer entries, what each entry offers, buying with a
// confirmation, taking a rig out, wheel pictures by stage, stored indices out of range.
#include <gtest/gtest.h>

#include "garage/GarageManager.h"
#include "garage/GarageTrailer.h"
#include "garage/GarageVehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Vehicles by list index: id, category, coupler, tank, price. The ids differ from the indices.
struct VehicleRow {
  int32_t id, category, coupler, tank, price;
};
// Id and index agree at 0 and 2 but not at 1 (id 5) and 3 (id 9), so a mix-up of the two shows
// there. Stored ownership uses the id, as in "5_bvh"; the list position is what "vhl" stores.
constexpr VehicleRow kVehicles[] = {{0, 0, 1, 80, 12000}, {5, 3, 1, 120, 27000}, {2, 0, 2, 160, 34000}, {9, -1, 3, 400, 90000}};
// Trailer entries by index: id, category, coupler, price; entry 0 is driving without a trailer.
struct TrailerRow {
  int32_t id, category, coupler, price;
};
// Trailer and vehicle fit when their couplers are equal: the last trailer, coupler 3, goes with
// the last vehicle and with no other.
constexpr TrailerRow kTrailers[] = {{0, -1, 0, 0}, {1, 0, 1, 6000}, {2, 1, 2, 14000}, {4, 4, 3, 32000}};
constexpr int kVehicleCount = 4, kTrailerCount = 4;

class GarageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }

  // A showroom like the garage scene's, in code; `vehicles`/`trailers` entries of the tables.
  void Build(int vehicles = kVehicleCount, int trailers = kTrailerCount) {
    // Build may be called again within a test: the fresh engine drops the previous showroom, and
    // `m` and the panels are pointed at the new objects.
    assets.Write("settings.json", R"({"scenes": ["Garage", "Vehicle"]})");
    assets.Write("scenes/Vehicle.json", R"({"objects": []})");
    assets.Write("templates/Notice.json", R"({"name": "Notice"})");
    test::FreshEngine(data.path(), assets.path());
    GamePlay::TextContent = {{"wd_25", "unfit"}, {"wd_26", "none"}, {"wd_28", "fits"}};
    GameDataManager::Recount();  // a new game: cash 20000
    auto* root = GameObject::Create("Showroom");
    auto* ui = GameObject::Create("Ui", root);
    vehiclePanel = GameObject::Create("VehiclePanel", ui);
    revokePanel = GameObject::Create("RevokePanel", ui);
    revokePanel->SetActive(false);
    selectPanel = GameObject::Create("SelectPanel", ui);
    pricePanel = GameObject::Create("PricePanel", ui);
    buyButton = GameObject::Create("BuyButton", ui);
    approvePanel = GameObject::Create("ApprovePanel", ui);
    approvePanel->SetActive(false);
    // The manager starts in the first frame that a test runs, so its fields and lists can be
    // filled after it is added, and a test can still store values before Open.
    m = root->AddComponent<GarageManager>();
    m->VehiclePanel = vehiclePanel;
    m->RevokePanel = revokePanel;
    m->SelectPanel = selectPanel;
    m->PricePanel = pricePanel;
    m->BuyButton = buyButton;
    m->ApprovePanel = approvePanel;
    m->NameText = GameObject::Create("Name", ui)->AddComponent<Text>();
    m->PriceText = GameObject::Create("Price", ui)->AddComponent<Text>();
    m->ApproveText = GameObject::Create("ApprovePrice", approvePanel)->AddComponent<Text>();
    m->PriceImage = GameObject::Create("PriceIcon", ui)->AddComponent<Image>();
    m->CategoryImage = GameObject::Create("Category", ui)->AddComponent<Image>();
    m->PriceSprite = &priceIcon;
    for (int i = 0; i < vehicles; ++i) {
      const VehicleRow& r = kVehicles[i];
      auto* o = GameObject::Create("Vehicle_" + std::to_string(r.id), root);
      o->SetActive(false);
      auto* v = o->AddComponent<GarageVehicle>();
      v->VehicleName = "V" + std::to_string(r.id);
      v->VehicleID = r.id;
      v->CategoryID = r.category;
      v->CouplerID = r.coupler;
      v->Fuelbox = r.tank;
      v->VehiclePrice = r.price;
      // Vehicles take pictures from 0 and trailers from 4, so the array of 8 just covers both
      // tables; another table row needs a larger array and a new offset.
      v->CategorySprite = &categories[i];
      for (int w = 0; w < 2; ++w) {
        auto* wheel = GameObject::Create("Wheel_" + std::to_string(w), o)->AddComponent<SpriteRenderer>();
        wheel->sprite = &wheelPictures[0];
        v->WheelCollection.push_back(Ref<SpriteRenderer>(wheel));
        // Entry w of each list belongs to wheel w, and the three lists stand for stages 0, 1 and
        // 2.
        v->WheelA.push_back(&wheelPictures[0]);
        v->WheelB.push_back(&wheelPictures[1]);
        v->WheelC.push_back(&wheelPictures[2]);
      }
      m->VehicleList.push_back(Ref<GarageVehicle>(v));
    }
    for (int i = 0; i < trailers; ++i) {
      const TrailerRow& r = kTrailers[i];
      auto* o = GameObject::Create("Trailer_" + std::to_string(r.id), root);
      o->SetActive(false);
      auto* t = o->AddComponent<GarageTrailer>();
      t->TrailerID = r.id;
      t->CategoryID = r.category;
      t->CouplerID = r.coupler;
      t->TrailerPrice = r.price;
      t->CategorySprite = r.coupler == 0 ? nullptr : &categories[4 + i];
      m->TrailerList.push_back(Ref<GarageTrailer>(t));
    }
  }

  // Starts the showroom (Start runs in the first frame).
  void Open() { test::RunFrames(1); }

  // Names of the vehicle and trailer objects on show.
  std::vector<std::string> Shown() const {
    // Collects from both lists, so comparing the result with a single name also shows that every
    // other vehicle and trailer is hidden.
    std::vector<std::string> out;
    for (const auto& v : m->VehicleList)
      if (v->gameObject().activeSelf()) out.push_back(v->gameObject().name());
    for (const auto& t : m->TrailerList)
      if (t->gameObject().activeSelf()) out.push_back(t->gameObject().name());
    return out;
  }
  // "select", "buy" or "none": what the controls offer.
  std::string Offer() const {
    // Price panel and buy button must be on or off together, and never beside the select panel;
    // each call checks this, so a test that asks for the offer tests the rule too.
    const bool select = selectPanel->activeSelf(), price = pricePanel->activeSelf(), buy = buyButton->activeSelf();
    EXPECT_EQ(price, buy);
    EXPECT_FALSE(select && buy);
    return select ? "select" : buy ? "buy" : "none";
  }
  void Own(const char* key) { GameData::SetValue(key, 1); }
  // Enters trailer mode on the vehicle at `index`, owning it.
  void ChooseVehicle(int index) {
    // GarageManager's VehicleID is a list index, whereas GamePlay::VehicleID is an id. Ownership
    // is stored first because Select refuses a vehicle that is not owned, and the step is
    // relative: from index 0 to 2 it is Next(2). Call this after Open and outside trailer mode,
    // where Next would move the trailer.
    Own(GameData::Key(kVehicles[index].id, "_bvh").c_str());
    m->Next(index - m->VehicleID);
    m->Select();
    ASSERT_TRUE(m->IsSelected);
  }
  bool NoticeShown() const { return GameObject::FindPath("/Notice") != nullptr; }

  test::TempDir assets, data;
  Sprite priceIcon, categories[8], wheelPictures[3];
  GameObject *vehiclePanel = nullptr, *revokePanel = nullptr, *selectPanel = nullptr, *pricePanel = nullptr,
             *buyButton = nullptr, *approvePanel = nullptr;
  GarageManager* m = nullptr;
};

TEST_F(GarageManagerTest, ANewGameShowsTheFirstVehicleWithItsPriceAndNothingSelectable) {
  Open();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Vehicle_0"});
  EXPECT_EQ(Offer(), "buy");
  EXPECT_EQ(m->NameText->text, "V0");
  EXPECT_EQ(m->PriceText->text, "12000");
  EXPECT_EQ(m->PriceImage->sprite, &priceIcon);
  EXPECT_EQ(m->CategoryImage->sprite, &categories[0]);
  EXPECT_EQ(GamePlay::VehicleID, 0);
  EXPECT_EQ(GamePlay::CategoryID, 0);
  m->Select();  // not owned: nothing happens
  EXPECT_FALSE(m->IsSelected);
  EXPECT_TRUE(vehiclePanel->activeSelf());
}

TEST_F(GarageManagerTest, StepsWrapAroundBothWaysInVehicleAndTrailerMode) {
  Own("5_bvh");
  Open();
  struct Step {
    int32_t by;
    int32_t index;
    const char* shown;
    int32_t playId;
  };
  // A step is added to the index and wrapped within 0 to 3: -1 from 0 gives 3, and -2 from 3 gives
  // 1. A step of 0 stays on the entry. The last column is the id that goes to GamePlay, 9 for
  // index 3.
  const Step vehicleSteps[] = {{-1, 3, "Vehicle_9", 9}, {1, 0, "Vehicle_0", 0}, {1, 1, "Vehicle_5", 5},
                               {2, 3, "Vehicle_9", 9},  {1, 0, "Vehicle_0", 0}, {-1, 3, "Vehicle_9", 9},
                               {0, 3, "Vehicle_9", 9},  {-2, 1, "Vehicle_5", 5}};
  for (const Step& s : vehicleSteps) {
    m->Next(s.by);
    EXPECT_EQ(m->VehicleID, s.index) << "by " << s.by;
    EXPECT_EQ(Shown(), std::vector<std::string>{s.shown});
    EXPECT_EQ(GamePlay::VehicleID, s.playId);
    EXPECT_EQ(GamePlay::CategoryID, kVehicles[s.index].category);
  }
  m->Select();  // vehicle 5 is owned
  EXPECT_FALSE(vehiclePanel->activeSelf());
  EXPECT_TRUE(revokePanel->activeSelf());
  const Step trailerSteps[] = {{0, 0, "Trailer_0", 0}, {-1, 3, "Trailer_4", 4}, {1, 0, "Trailer_0", 0},
                               {1, 1, "Trailer_1", 1}, {2, 3, "Trailer_4", 4},  {1, 0, "Trailer_0", 0}};
  for (const Step& s : trailerSteps) {
    m->Next(s.by);
    EXPECT_EQ(m->TrailerID, s.index) << "by " << s.by;
    EXPECT_EQ(Shown(), std::vector<std::string>{s.shown});
    EXPECT_EQ(GamePlay::TrailerID, s.playId);
    EXPECT_EQ(m->VehicleID, 1);  // the selected vehicle stays
  }
  m->Back();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Vehicle_5"});
  EXPECT_TRUE(vehiclePanel->activeSelf());
  EXPECT_FALSE(revokePanel->activeSelf());
}

TEST_F(GarageManagerTest, TrailerEntriesOfferByOwnershipAndCoupler) {
  // Vehicle index 2 (id 2, coupler 2, category 0) chosen; trailer 2 (coupler 2) fits, 1 and 4 do not.
  struct Case {
    int32_t index;
    bool owned;
    const char* name;
    const char* offer;
    int32_t category;  // GamePlay::CategoryID after stepping onto the entry from entry 0
  };
  const Case cases[] = {
      {0, false, "none", "select", 0},  // without a trailer: always selectable, the vehicle's category
      {2, false, "fits", "buy", 0},     // unowned and fitting: the category stays the vehicle's
      {2, true, "fits", "select", 1},   // owned and fitting: the trailer's category
      {1, false, "unfit", "buy", 0},    // buying does not depend on the coupler
      {1, true, "unfit", "none", 0},    // owned but unfit: cannot be taken
      {3, true, "unfit", "none", 0},
  };
  for (const Case& c : cases) {
    // Each case gets a new engine and new game data; otherwise the trailer owned in one case would
    // still be owned in the next.
    SetUp();
    if (c.owned) Own(GameData::Key(kTrailers[c.index].id, "_btr").c_str());
    Open();
    ChooseVehicle(2);
    EXPECT_EQ(GamePlay::CategoryID, 0);
    m->Next(c.index);
    EXPECT_EQ(m->NameText->text, c.name) << "entry " << c.index;
    EXPECT_EQ(Offer(), c.offer) << "entry " << c.index;
    // The category becomes the trailer's just when the trailer can be taken. The one at index 2
    // has category 1 and gives 1 once owned, 0 before; the owned one at index 3 has category 4 but
    // does not fit, so the vehicle's 0 remains.
    EXPECT_EQ(GamePlay::CategoryID, c.category) << "entry " << c.index;
    if (std::string(c.offer) == "buy") {
      EXPECT_EQ(m->PriceText->text, std::to_string(kTrailers[c.index].price));
    }
    // The entry without a trailer shows the vehicle's category picture, the others their own.
    EXPECT_EQ(m->CategoryImage->sprite, c.index == 0 ? &categories[2] : &categories[4 + c.index]);
  }
}

TEST_F(GarageManagerTest, BuyingNeedsTheWholePriceAndTheConfirmationBuysTheItemOnShow) {
  struct Case {
    int32_t cashAbovePrice;
    bool confirms;
  };
  const Case cases[] = {{0, true}, {1, true}, {-1, false}};
  for (const Case& c : cases) {
    SetUp();
    Open();
    // SetCash adds its argument to the cash. For one above the price the sum is 12000 + 1 - 20000
    // = -7999, which takes 20000 down to 12001.
    GameData::SetCash(12000 + c.cashAbovePrice - GameData::GetCash());
    m->Buy();
    test::RunFrames(1);
    EXPECT_EQ(approvePanel->activeSelf(), c.confirms) << "cash above the price " << c.cashAbovePrice;
    EXPECT_EQ(NoticeShown(), !c.confirms);
    if (!c.confirms) {
      // A refused purchase leaves everything as it was: 12000 - 1 in cash, no ownership and the
      // same offer.
      EXPECT_EQ(GameData::GetCash(), 11999);
      EXPECT_EQ(GameData::GetValue("0_bvh"), 0);
      EXPECT_EQ(Offer(), "buy");
      continue;
    }
    EXPECT_EQ(m->ApproveText->text, "12000");
    m->Approve();
    EXPECT_FALSE(approvePanel->activeSelf());
    EXPECT_EQ(GameData::GetCash(), c.cashAbovePrice);
    EXPECT_EQ(GameData::GetValue("0_bvh"), 1);
    // A bought vehicle comes with a full tank: the value under "_flc" is its Fuelbox, 80.
    EXPECT_EQ(GameData::GetValue("0_flc"), 80);
    EXPECT_EQ(Offer(), "select");
  }
}

TEST_F(GarageManagerTest, ATrailerBoughtThatFitsIsTakenWithItsCategory) {
  // Added to the starting 20000, which gives 70000; the trailer at 14000 leaves 56000.
  GameData::SetCash(50000);
  Open();
  ChooseVehicle(2);
  m->Next(2);
  m->Buy();
  ASSERT_TRUE(approvePanel->activeSelf());
  EXPECT_EQ(m->ApproveText->text, "14000");
  m->Approve();
  EXPECT_EQ(GameData::GetCash(), 20000 + 50000 - 14000);
  EXPECT_EQ(GameData::GetValue("2_btr"), 1);
  EXPECT_EQ(GameData::GetValue("2_flc"), 0);  // a trailer leaves the vehicle's fuel alone
  EXPECT_EQ(Offer(), "select");
  // Owned and fitting now, so the category moves from the vehicle's 0 to the trailer's 1 without
  // another step.
  EXPECT_EQ(GamePlay::CategoryID, 1);
}

TEST_F(GarageManagerTest, ApproveReachedWithoutBuyStillTestsTheCashAndWhatIsForSale) {
  Open();
  GameData::SetCash(-GameData::GetCash() + 500);
  m->Approve();  // too little cash for vehicle 0
  test::RunFrames(1);
  EXPECT_EQ(GameData::GetCash(), 500);
  EXPECT_EQ(GameData::GetValue("0_bvh"), 0);
  EXPECT_TRUE(NoticeShown());
  // An owned vehicle and the entry without a trailer are not for sale: neither Buy nor Approve acts.
  GameData::SetCash(100000);
  // Ownership is written directly, without spending, and trailer mode opens on the entry without a
  // trailer, which is what Approve and Buy then meet.
  ChooseVehicle(0);
  m->Approve();
  m->Buy();
  EXPECT_FALSE(approvePanel->activeSelf());
  // Back on the owned vehicle, the same two calls in the other order also leave the 100500
  // untouched.
  m->Back();
  m->Buy();
  m->Approve();
  EXPECT_EQ(GameData::GetCash(), 100500);
  EXPECT_EQ(GameData::GetValue("0_btr"), 0);
}

TEST_F(GarageManagerTest, TakingTheRigOutStoresTheIndicesAndEntersTheVehicleScene) {
  Own("4_btr");
  Open();
  m->Next(3);   // vehicle index 3: id 9, coupler 3, not owned
  m->Select();  // refused
  EXPECT_FALSE(m->IsSelected);
  Own("9_bvh");
  m->Next(0);
  m->Select();
  m->Next(3);  // trailer index 3: id 4, coupler 3, category 4, owned
  ASSERT_EQ(Offer(), "select");
  m->Select();
  // List indices are stored, 3 and 3, because the next visit restores by position; GamePlay gets
  // the ids, 9 and 4.
  EXPECT_EQ(GameData::GetValue("vhl"), 3);
  EXPECT_EQ(GameData::GetValue("tlr"), 3);
  EXPECT_EQ(GamePlay::VehicleID, 9);
  EXPECT_EQ(GamePlay::TrailerID, 4);
  EXPECT_EQ(GamePlay::CategoryID, 4);
  test::RunFrames(1);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "Vehicle");
  EXPECT_EQ(GamePlay::SceneID, 1);
}

TEST_F(GarageManagerTest, StoredIndicesOutsideTheListsFallBackToTheFirstEntry) {
  struct Case {
    int32_t vhl, tlr, vehicle, trailer;
  };
  // Valid indices are 0 to 3, and 4 is the first one outside. Each value is judged by itself: 99
  // falls back to 0 while the trailer index 2 beside it is kept. The largest int32_t would
  // overflow in a bounds test that added 1 to it.
  const Case cases[] = {{3, 3, 3, 3}, {4, 4, 0, 0}, {-1, -2, 0, 0}, {99, 2, 0, 2}, {1, 2147483647, 1, 0}};
  for (const Case& c : cases) {
    SetUp();
    GameData::SetValue("vhl", c.vhl);
    GameData::SetValue("tlr", c.tlr);
    // All vehicles are owned so that Select works on whichever one the stored index leads to.
    for (const VehicleRow& v : kVehicles) Own(GameData::Key(v.id, "_bvh").c_str());
    Open();
    EXPECT_EQ(m->VehicleID, c.vehicle) << "vhl " << c.vhl;
    EXPECT_EQ(Shown(), std::vector<std::string>{"Vehicle_" + std::to_string(kVehicles[c.vehicle].id)});
    m->Select();
    EXPECT_EQ(m->TrailerID, c.trailer) << "tlr " << c.tlr;
    EXPECT_EQ(GamePlay::TrailerID, kTrailers[c.trailer].id);
  }
}

TEST_F(GarageManagerTest, EmptyListsDoNothing) {
  Build(0, 0);
  Open();
  m->Next(1);
  m->Next(-1);
  m->Select();
  m->Buy();
  m->Approve();
  m->Back();
  EXPECT_EQ(m->VehicleID, 0);
  EXPECT_FALSE(m->IsSelected);
  EXPECT_EQ(GameData::GetCash(), 20000);
  EXPECT_EQ(m->NameText->text, "");
  // Vehicles but no trailer entries: trailer mode shows nothing and cannot be left for the road.
  Build(kVehicleCount, 0);
  Own("0_bvh");
  Open();
  m->Select();
  m->Next(1);
  // In trailer mode Select would take the rig out, but there is no entry on show to take, so
  // neither index is stored and no scene is loaded.
  m->Select();
  EXPECT_TRUE(m->IsSelected);
  EXPECT_EQ(GameData::GameVariables.count("vhl") + GameData::GameVariables.count("tlr"), 0u);
  test::RunFrames(1);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "");
}

TEST_F(GarageManagerTest, AVehicleFirstShownWearsTheWheelsOfItsStoredStage) {
  struct Case {
    int32_t stage;
    int picture;  // index into wheelPictures
  };
  // Stages 0, 1 and 2 pick WheelA, WheelB and WheelC; 3 and -1 lie outside and give the first
  // picture.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SetUp();
    GameData::SetValue("5_whl", c.stage);
    Open();
    // The object was inactive until now, so the frame after this step gives it the time to start
    // and put on its wheels.
    m->Next(1);  // vehicle 5, first shown now
    test::RunFrames(1);
    for (const auto& wheel : m->VehicleList[1]->WheelCollection)
      EXPECT_EQ(wheel->sprite, &wheelPictures[c.picture]) << "stage " << c.stage;
    // The stage is stored per id: "5_whl" must not change the wheels of vehicle 0.
    for (const auto& wheel : m->VehicleList[0]->WheelCollection) EXPECT_EQ(wheel->sprite, &wheelPictures[0]);
  }
}

}  // namespace
}  // namespace hr
