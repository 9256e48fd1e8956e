// Truck assembly in the "Vehicle" scene as the game ships it, over small fixture rigs
// (tests/fixtures/assembly): what the manager sets and publishes, the direct load of the map,
// showing and hiding by scene number with the stop signals, the garage ending it all and the next
// trip assembling a fresh truck, the operation slots and the on-screen operator controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driving/Vehicle.h"
#include "driving/VehicleManager.h"
#include "driving/VehicleWheel.h"
#include "map/BlackoutManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/Assembly.h"
#include "support/TestEngine.h"
#include "support/Touch.h"

namespace hr {
namespace {

using test::Assembly;

class VehicleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.Fresh(); }

  VehicleManager* Manager() const { return GamePlay::GetObject<VehicleManager>(); }
  bool Shown(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }

  Assembly rig;
};

TEST_F(VehicleManagerTest, NightLevelFollowsTheDayClock) {
  struct Row {
    int32_t dtm, alpha;
  };
  const Row rows[] = {{-5, 0},    {1199, 0},   {1200, 0},   {1201, 1}, {1399, 199}, {1400, 200},
                      {1799, 200}, {1800, 200}, {1999, 1}, {2000, 0},   {2001, 0},   {99999, 0}};
  for (const Row& r : rows) EXPECT_EQ(VehicleManager::NightAlpha(r.dtm), r.alpha) << "dtm " << r.dtm;
}

TEST_F(VehicleManagerTest, AssemblySetsThePlayStatePublishesTheRigAndOpensTheMapWithItHidden) {
  struct Row {
    int32_t category, exn, cargoBefore, cargoAfter;
  };
  const Row rows[] = {{2, 4, 9, 4}, {-1, 4, 7, 7}};  // no category: the waiting cargo is left alone
  for (const Row& r : rows) {
    rig.Fresh();
    GameData::SetValue("nid", 40);
    GameData::SetValue("dtm", 1300);
    GameData::SetValue("2_exn", r.exn);
    GamePlay::CategoryID = r.category;
    GamePlay::CargoAmount = r.cargoBefore;
    ASSERT_TRUE(rig.Assemble());
    EXPECT_EQ(GamePlay::NodeID, 40);
    EXPECT_EQ(GamePlay::CargoAmount, r.cargoAfter) << "category " << r.category;
    EXPECT_EQ(GamePlay::BlackoutColor, (Color32{255, 255, 255, 100}));
    EXPECT_EQ(GamePlay::SceneID, 1);  // the map was loaded straight through the scene loader
    VehicleManager* m = Manager();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->gameObject().IsPersistent());
    EXPECT_EQ(VehicleManager::Holder(), m->VehicleGO.get());
    Vehicle* truck = GamePlay::GetObject<Vehicle>();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->gameObject().parent(), m->VehicleGO.get());
    EXPECT_EQ(truck->gameObject().name(), "Vehicle_0");
    EXPECT_FALSE(Shown(m->VehicleGO));
    EXPECT_FALSE(Shown(m->ControlGO));
    EXPECT_FALSE(Shown(m->PanelGO));
    EXPECT_FALSE(truck->IsStart);  // no driving scene yet: the upgrades are not applied
  }
  EXPECT_TRUE(Log::Errors().empty());
}

// A manager laid out without its holder, or below another object, could not keep the truck
// across scenes: both are reported.
TEST_F(VehicleManagerTest, ALayoutThatCannotKeepTheRigIsReported) {
  struct Row {
    bool holder, root;
    const char* words;
  };
  const Row rows[] = {{false, true, "has no vehicle holder"}, {true, false, "is not a root"}};
  for (const Row& r : rows) {
    rig.Fresh();
    GameObject* parent = r.root ? nullptr : GameObject::Create("Scene");
    GameObject* o = GameObject::Create("Manager", parent);
    o->SetActive(false);
    auto* m = o->AddComponent<VehicleManager>();
    if (r.holder) m->VehicleGO = GameObject::Create("Holder", o);
    o->SetActive(true);
    ASSERT_EQ(Log::Errors().size(), 1u) << r.words;
    EXPECT_NE(Log::Errors()[0].find(r.words), std::string::npos) << Log::Errors()[0];
  }
}

TEST_F(VehicleManagerTest, AMissingTruckTemplateKeepsTheGameWaitingInTheAssemblyScene) {
  GamePlay::VehicleID = 6;  // no fixture holds Vehicle_6
  GamePlay::LoadScene("Vehicle", 1);
  test::RunSeconds(2);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "Vehicle");
  ASSERT_NE(Manager(), nullptr);
  EXPECT_EQ(Manager()->VehicleGO->childCount(), 0u);
  EXPECT_EQ(GamePlay::GetObject<Vehicle>(), nullptr);
  EXPECT_TRUE(Log::Errors().empty());
}

// Each scene opened after assembly shows and hides by its number; the stop signals go through A
// and then B whenever the cab is shown. The map also hides the route panel it had shown.
TEST_F(VehicleManagerTest, ScenesShowAndHideTheRigAndPanelsByNumber) {
  ASSERT_TRUE(rig.Assemble());
  VehicleManager* m = Manager();
  GameObject* equipment = GameObject::Create("Equipment", m->VehicleGO.get());
  std::vector<std::string> calls;
  m->EventA.Set(*equipment, [&](float v) { calls.push_back("A" + std::to_string(static_cast<int>(v))); });
  m->EventB.Set(*equipment, [&](float v) { calls.push_back("B" + std::to_string(static_cast<int>(v))); });
  struct Row {
    const char* scene;
    int32_t number, category;
    bool holder, cab, route, stops;
  };
  const Row rows[] = {
      {"Route", 2, 0, true, true, true, true},       {"Map", 1, 0, false, false, false, false},
      {"Export_2", 3, 2, true, true, false, true},   {"Map", 1, 2, false, false, false, false},
      {"Import_4", 4, 4, true, false, false, false}, {"Import_1", 4, 1, true, true, false, true},
      {"Export_0", 3, 0, true, false, false, false}, {"Route", 2, 4, true, true, true, true},
      {"Map", 1, 4, false, false, false, false},
  };
  Vehicle* truck = GamePlay::GetObject<Vehicle>();
  for (const Row& r : rows) {
    calls.clear();
    truck->Loose();
    GamePlay::CategoryID = r.category;
    rig.Enter(r.scene, r.number);
    const std::string where = std::string(r.scene) + " for category " + std::to_string(r.category);
    EXPECT_EQ(Shown(m->VehicleGO), r.holder) << where;
    EXPECT_EQ(Shown(m->ControlGO), r.cab) << where;
    EXPECT_EQ(Shown(m->PanelGO), r.route) << where;
    const std::vector<std::string> stops = {"A0", "B0"};
    EXPECT_EQ(calls, r.stops ? stops : std::vector<std::string>()) << where;
    // Shown without its cab the truck stands braked, however it was left rolling before.
    if (r.holder && !r.cab) {
      for (const Ref<VehicleWheel>& wheel : truck->WheelList) {
        EXPECT_TRUE(wheel->IsBrake) << where;
      }
    }
  }
  EXPECT_EQ(Manager(), m);
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(VehicleManagerTest, TheGarageEndsTheRigAndTheNextTripAssemblesAFreshTruckWithTheNewUpgrades) {
  GameData::SetValue("0_eng", 0);
  ASSERT_TRUE(rig.Assemble());
  rig.Enter("Route", 2);
  Ref<Vehicle> first = GamePlay::GetObject<Vehicle>();
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->MotorPower, 100);
  Ref<GameObject> holder = Manager()->VehicleGO.get();

  rig.Enter("Garage", 0);
  EXPECT_EQ(Manager(), nullptr);
  EXPECT_FALSE(first);  // the truck went with the holder
  EXPECT_FALSE(holder);
  EXPECT_TRUE(GamePlay::GameContent.empty());

  GameData::SetValue("0_eng", 2);  // bought in the garage between the trips
  ASSERT_TRUE(rig.Assemble());
  rig.Enter("Route", 2);
  Vehicle* second = GamePlay::GetObject<Vehicle>();
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(second->MotorPower, 140);
  EXPECT_TRUE(second->IsStart);
  EXPECT_TRUE(Log::Errors().empty());
}

// Every day clock alive, in any tree (the loan panel must never meet one).
std::vector<BlackoutManager*> DayClocks() {
  std::vector<BlackoutManager*> all;
  for (const auto& root : Engine::Get().roots())
    if (!root->IsDestroyed()) root->GetComponentsInChildren(all, true);
  return all;
}

TEST_F(VehicleManagerTest, TheDayClockRunsWithTheRigOnTheMapRoadAndYardsAndTheGarageEndsIt) {
  GameData::SetValue("dtm", 1390);
  GameData::SetValue("cdt", 0);
  ASSERT_TRUE(rig.Assemble());
  ASSERT_EQ(DayClocks().size(), 1u);
  BlackoutManager* clock = DayClocks()[0];
  SpriteRenderer* overlay = clock->gameObject().GetComponent<SpriteRenderer>();
  ASSERT_NE(overlay, nullptr);
  struct Row {
    const char* scene;
    int32_t number;
    bool overlay;
  };
  const Row rows[] = {{"Map", 1, false}, {"Route", 2, true}, {"Map", 1, false}, {"Import_1", 4, false}};
  int32_t last = clock->TimeAmount;
  for (const Row& r : rows) {
    rig.Enter(r.scene, r.number);
    test::RunSeconds(2.0, 0.1f);
    EXPECT_GT(clock->TimeAmount, last) << r.scene;  // days pass in every scene but the garage
    last = clock->TimeAmount;
    EXPECT_EQ(overlay->enabled(), r.overlay) << r.scene;
  }
  EXPECT_EQ(GamePlay::BlackoutColor.a, 200);  // 1390 ran into the night
  rig.Enter("Garage", 0);
  EXPECT_TRUE(DayClocks().empty());
  EXPECT_GE(GameData::GetValue("dtm"), last);  // stored when the garage ended it
  const int32_t stored = GameData::GetValue("dtm");
  test::RunSeconds(2.0, 0.1f);
  EXPECT_EQ(GameData::GetValue("dtm"), stored);
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(VehicleManagerTest, AnOperationReachesTheHandlerThatStartedLastWhileItsOwnerLives) {
  ASSERT_TRUE(rig.Assemble());
  VehicleManager* m = Manager();
  m->OperateA(1);  // empty slots ignore operations
  m->OperateB(-1);
  m->OperateC();
  GameObject* tipper = GameObject::Create("Tipper", m->VehicleGO.get());
  GameObject* arm = GameObject::Create("Arm", m->VehicleGO.get());
  std::vector<std::string> heard;
  m->EventB.Set(*tipper, [&](float v) { heard.push_back("tipper " + std::to_string(static_cast<int>(v))); });
  m->EventB.Set(*arm, [&](float v) { heard.push_back("arm " + std::to_string(static_cast<int>(v))); });
  m->EventC.Set(*arm, [&] { heard.push_back("arm grip"); });
  m->OperateB(1);
  m->OperateC();
  EXPECT_EQ(heard, (std::vector<std::string>{"arm 1", "arm grip"}));
  GameObject::Destroy(arm);
  heard.clear();
  m->OperateB(-1);
  m->OperateC();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(m->EventB.filled());
}

// A player's finger on the shipped controls: the arrows of A and B send +1 or -1 while held and
// 0 on release, C's button one action per press; hidden panels take no touches.
TEST_F(VehicleManagerTest, OperatorControlsSendTheirValuesWhileHeldAndZeroOnRelease) {
  ASSERT_TRUE(rig.Assemble());
  GamePlay::CategoryID = 2;
  rig.Enter("Export_2", 3);
  VehicleManager* m = Manager();
  GameObject* equipment = GameObject::Create("Equipment", m->VehicleGO.get());
  std::vector<std::string> heard;
  const auto hear = [&](const char* slot) {
    return [&heard, slot](float v) { heard.push_back(std::string(slot) + std::to_string(static_cast<int>(v))); };
  };
  m->EventA.Set(*equipment, hear("A"));
  m->EventB.Set(*equipment, hear("B"));
  m->EventC.Set(*equipment, [&] { heard.push_back("C"); });
  const std::string panels = "/VehicleManager/Cab/Operator/";
  const auto showPanels = [&](bool on) {
    for (GameObject* p : {m->ControlA.get(), m->ControlB.get(), m->ControlC.get()}) p->SetActive(on);
    test::RunFrames(1);
  };
  struct Row {
    const char* control;
    std::vector<std::string> held, released;
  };
  const Row rows[] = {
      {"ControlA/Up", {"A1"}, {"A1", "A0"}},   {"ControlA/Down", {"A-1"}, {"A-1", "A0"}},
      {"ControlB/Up", {"B1"}, {"B1", "B0"}},   {"ControlB/Down", {"B-1"}, {"B-1", "B0"}},
      {"ControlC/Grip", {}, {"C"}},
  };
  showPanels(true);
  std::vector<Vector2> centres;
  for (const Row& r : rows) centres.push_back(test::CentreOf(panels + r.control));
  showPanels(false);  // as equipment leaves them until it starts
  for (const Vector2& at : centres) {
    test::Touch(PointerSample::Phase::Down, at);
    test::Touch(PointerSample::Phase::Up, at);
  }
  EXPECT_TRUE(heard.empty()) << "a hidden panel took a touch";

  showPanels(true);
  for (const Row& r : rows) {
    heard.clear();
    const Vector2 at = test::CentreOf(panels + r.control);
    test::Touch(PointerSample::Phase::Down, at);
    EXPECT_EQ(heard, r.held) << r.control << " held";
    test::Touch(PointerSample::Phase::Up, at);
    EXPECT_EQ(heard, r.released) << r.control << " released";
  }
  EXPECT_TRUE(Log::Errors().empty());
}

}  // namespace
}  // namespace hr
