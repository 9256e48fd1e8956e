// The tow truck and its help button, stepped over a floor of road ground with the shipped
// "Hepler" template and truck 0: the fee and its bar, one tow truck however the button is
// pressed, help ending with the panel, and the tow truck's coming, hooking on, towing, driving
// off and removal by its distance ticks.
#include <gtest/gtest.h>

#include <memory>

#include "driving/Helper.h"
#include "driving/HelperManager.h"
#include "driving/HelperWheel.h"
#include "driving/Vehicle.h"
#include "platform/automation/ScriptLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HelperManagerTest : public ::testing::Test {
 protected:
  // The shipped assets, or `assetDir`; a road floor (layer 20) 400 units long with its top at
  // y = 0, truck 0 registered on it at x = 0, and the help button's panel.
  void SetUp() override { Fresh(""); }

  void Fresh(const std::string& assetDir) {
    data = std::make_unique<test::TempDir>();
    test::FreshEngine(data->path(), assetDir);
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(20);
    floor->transform().SetPosition({150, -0.5f});
    floor->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    floor->AddComponent<BoxCollider2D>()->SetSize({400, 1});
    if (assetDir.empty()) {
      GameObject* truck = Engine::Get().resources().Load<Template>("Vehicle_0")->Instantiate();
      truck->transform().SetPosition({0, 0.05f});
      GamePlay::SetObject(truck->GetComponent<Vehicle>());
    }
    BuildPanel();
  }

  void BuildPanel() {
    GameObject* route = GameObject::Create("Route");
    manager = route->AddComponent<HelperManager>();
    GameObject* fee = GameObject::Create("Fee", route);
    fee->SetActive(false);
    manager->PricePanel = fee;
    manager->PriceImage = GameObject::Create("Fill", fee)->AddComponent<Image>();
    manager->ButtonImage = GameObject::Create("Icon", route)->AddComponent<Image>();
    manager->HelpImage = Engine::Get().resources().Load<Sprite>("circle");
    manager->RevokeImage = Engine::Get().resources().Load<Sprite>("white");
    manager->ButtonImage->sprite = manager->HelpImage;
  }

  static size_t TowTrucks() { return ScriptLookup::ActiveComponents(Helper::StaticType()).size(); }
  static Helper* Registered() { return GamePlay::GetObject<Helper>(); }
  static GameObject* Truck() { return &GamePlay::GetObject<Vehicle>()->gameObject(); }
  bool FeeShown() const { return manager->PricePanel->activeSelf(); }

  // Puts the tow truck so its crane tip is `distance` ahead of the truck's root, level with it.
  static void CraneAt(Helper& h, float distance) {
    const Vector3 tip = h.CraneTransform->transform().position();
    const Vector3 root = h.transform().position();
    const Vector3 truck = Truck()->transform().position();
    h.transform().SetPosition({root.x + truck.x + distance - tip.x, root.y + truck.y - tip.y, 0});
  }

  // Runs frames until `done` or `seconds` of engine clock have passed; the seconds taken.
  template <class Done>
  static double RunUntil(double seconds, Done done) {
    const double start = Engine::Get().clock();
    while (!done() && Engine::Get().clock() - start < seconds) Engine::Get().Frame(kFrame);
    return Engine::Get().clock() - start;
  }

  std::unique_ptr<test::TempDir> data;
  HelperManager* manager = nullptr;
};

TEST_F(HelperManagerTest, TwentyFiveSecondsOfHelpTakeFourHundredAndLeaveTheBarHalfFullEvenBelowZero) {
  GameData::SetCash(100 - GameData::GetCash());
  manager->Help();
  EXPECT_TRUE(FeeShown());
  EXPECT_EQ(manager->ButtonImage->sprite, manager->RevokeImage);
  test::RunSeconds(25, kFrame);
  manager->Help();
  EXPECT_EQ(GameData::GetCash(), -300);  // charged although the cash ran out
  EXPECT_NEAR(manager->PriceImage->fillAmount, 0.5, 0.01);
  EXPECT_FALSE(FeeShown());
  EXPECT_EQ(manager->ButtonImage->sprite, manager->HelpImage);
  test::RunSeconds(15, kFrame);
  EXPECT_EQ(GameData::GetCash(), -300);  // off: no fee

  float t = 9.99f;
  EXPECT_FALSE(HelperManager::FeeDue(t, 0.01f));  // exactly 10 s is not yet past the period
  EXPECT_TRUE(HelperManager::FeeDue(t, 0.001f));
  EXPECT_EQ(t, 0);
}

TEST_F(HelperManagerTest, PressesBeforeTheTowTruckRegistersReachTheOneItCreated) {
  manager->Help();  // the template is there: created at once, registered only at its start
  ASSERT_EQ(Registered(), nullptr);
  Helper* created = manager->Current();
  ASSERT_NE(created, nullptr);
  const Vector3 at = created->transform().position();
  EXPECT_NEAR(at.x, Truck()->transform().position().x + HelperManager::kAhead, 1e-4);
  EXPECT_NEAR(at.y, HelperManager::kHeight, 1e-4);
  EXPECT_EQ(created->transform().parent(), nullptr);  // a root of the scene, not in the holder
  manager->Help();  // off and on again in the same frame
  manager->Help();
  manager->Help();  // and off: it leaves from the start
  test::RunFrames(2, kFrame);
  EXPECT_EQ(TowTrucks(), 1u);
  EXPECT_EQ(Registered(), created);
  EXPECT_FALSE(created->IsExecute);
  // The command given before the wheels started is kept: they drive off, away from the truck.
  for (const Ref<HelperWheel>& w : created->WheelList) EXPECT_GT(w->WheelComponent->motor().MotorSpeed, 0);
  test::RunSeconds(1, kFrame);
  EXPECT_GT(created->transform().position().x, at.x);
}

TEST_F(HelperManagerTest, OffAndOnWhileTheTemplateIsAwaitedMakesOneTowTruckAndTheFeeRunsMeanwhile) {
  test::TempDir assets;
  assets.Write("settings.json", R"({"scenes": []})");
  assets.Write("sprites/circle.json", R"({"size": [4, 4], "layers": []})");
  assets.Write("sprites/white.json", R"({"size": [4, 4], "layers": []})");
  assets.Write("templates/Standby.json", R"({"name": "Standby", "components": [{"type": "Helper"}]})");
  Fresh(assets.path());
  const int32_t cash = GameData::GetCash();
  manager->Help();  // no "Hepler": the call waits
  test::RunSeconds(10.5, kFrame);
  EXPECT_EQ(TowTrucks(), 0u);
  EXPECT_EQ(GameData::GetCash(), cash - HelperManager::kFee);
  manager->Help();
  manager->Help();
  manager->HeplerTransform = Engine::Get().resources().Load<Template>("Standby");  // the template turns up
  test::RunSeconds(0.5, kFrame);
  EXPECT_EQ(TowTrucks(), 1u);
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(HelperManagerTest, HidingThePanelEndsHelpAndTheFeeWithoutTellingTheTowTruck) {
  manager->Help();
  test::RunSeconds(3, kFrame);
  const int32_t cash = GameData::GetCash();
  manager->gameObject().SetActive(false);  // the map or a yard
  EXPECT_FALSE(manager->IsHelper);
  EXPECT_FALSE(FeeShown());
  EXPECT_EQ(manager->ButtonImage->sprite, manager->HelpImage);
  ASSERT_NE(Registered(), nullptr);
  EXPECT_TRUE(Registered()->IsExecute);
  test::RunSeconds(20, kFrame);
  manager->gameObject().SetActive(true);
  test::RunSeconds(1, kFrame);
  EXPECT_EQ(GameData::GetCash(), cash);
}

TEST_F(HelperManagerTest, TheTowTruckBacksUpHooksOnAtTheFirstTickUnderTwoUnitsAndTowsUntilSentAway) {
  manager->Help();
  Helper* h = nullptr;
  float before = 0, at = 0, tick = -1;  // distances at the last two ticks
  const double hooked = RunUntil(20, [&] {
    h = Registered();
    if (h && h->TriggerTime != tick) {  // a tick ran in the last frame, after its physics steps
      tick = h->TriggerTime;
      before = at;
      at = h->Distance();
    }
    return h && h->IsCoupled;
  });
  ASSERT_TRUE(h && h->IsCoupled) << "not hooked on within 20 s";
  EXPECT_LT(hooked, 15) << "hooked on after " << hooked << " s";
  EXPECT_GE(before, Helper::kHookDistance);
  EXPECT_LT(at, Helper::kHookDistance);
  EXPECT_LT(h->Distance(), Helper::kHookDistance);
  auto* hitch = h->CouplerTransform->GetComponent<HingeJoint2D>();
  ASSERT_NE(hitch, nullptr);
  EXPECT_EQ(hitch->connectedBody(), Truck()->GetComponent<Rigidbody2D>());
  EXPECT_EQ(h->PitchCount, Helper::kTowPitch);

  const float x0 = Truck()->transform().position().x;
  test::RunSeconds(10, kFrame);
  EXPECT_GT(Truck()->transform().position().x - x0, 12);  // about 2 units a second

  manager->Help();  // send it away: unhooked at once, gone beyond 20 units
  EXPECT_FALSE(h->IsCoupled);
  test::RunFrames(1, kFrame);
  EXPECT_EQ(h->CouplerTransform->GetComponent<HingeJoint2D>(), nullptr);
  const Ref<Helper> leaving(h);
  RunUntil(20, [&] { return !leaving; });
  EXPECT_FALSE(leaving);
  EXPECT_EQ(Registered(), nullptr);
  manager->Help();  // a new call makes a new one
  EXPECT_NE(manager->Current(), nullptr);
}

TEST_F(HelperManagerTest, AReleasedTowTruckStaysWithinTwentyUnitsComesBackWhenCalledAndIsRemovedBeyond) {
  manager->Help();
  test::RunFrames(2, kFrame);
  Helper* h = Registered();
  ASSERT_NE(h, nullptr);
  manager->Help();
  CraneAt(*h, 19);
  h->Tick();
  test::RunFrames(1, kFrame);
  ASSERT_TRUE(Registered());
  manager->Help();  // within the distance: the same truck comes back
  EXPECT_EQ(TowTrucks(), 1u);
  EXPECT_TRUE(h->IsExecute);
  EXPECT_LT(h->WheelList[0]->WheelComponent->motor().MotorSpeed, 0);
  manager->Help();
  CraneAt(*h, 21);
  const Ref<Helper> leaving(h);
  h->Tick();
  test::RunFrames(1, kFrame);
  EXPECT_FALSE(leaving);
  EXPECT_EQ(Registered(), nullptr);
}

TEST_F(HelperManagerTest, EngineVolumeFallsWithTheDistanceAndHookingWaitsForTheTick) {
  EXPECT_FLOAT_EQ(Helper::VolumeFor(0), 1);
  EXPECT_FLOAT_EQ(Helper::VolumeFor(10), 0.5f);
  EXPECT_FLOAT_EQ(Helper::VolumeFor(20), 0);
  EXPECT_FLOAT_EQ(Helper::VolumeFor(30), 0);
  manager->Help();
  test::RunFrames(2, kFrame);
  Helper* h = Registered();
  ASSERT_NE(h, nullptr);
  CraneAt(*h, 10);
  h->Tick();
  EXPECT_FLOAT_EQ(h->VolumeValue, 0.5f);
  // Under 2 units between ticks: nothing until the next one.
  h->TriggerTime = static_cast<float>(Engine::Get().clock()) + 10;
  CraneAt(*h, 1.5f);
  test::RunFrames(1, kFrame);
  EXPECT_FALSE(h->IsCoupled);
  CraneAt(*h, 1.5f);
  h->Tick();
  EXPECT_TRUE(h->IsCoupled);
  EXPECT_NEAR(Vector2::Distance(h->CouplerTransform->transform().position().xy(), Truck()->transform().position().xy()),
              0, 1e-3);
}

}  // namespace
}  // namespace hr
