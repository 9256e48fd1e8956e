// The trailer at the fixture truck's coupling point: loaded and hinged to the truck body in the
// first driving scene only, put back at the point in each later one, and never loaded without a
// chosen trailer or while its template is missing.
#include <gtest/gtest.h>

#include <memory>

#include "driving/TrailerManager.h"
#include "driving/Vehicle.h"
#include "driving/VehicleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "state/GamePlay.h"
#include "support/Assembly.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

class TrailerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.Fresh(); }

  GameObject* Coupler() const { return GamePlay::GetObject<Vehicle>()->gameObject().Find("Coupler"); }
  TrailerManager* Manager() const { return Coupler()->GetComponent<TrailerManager>(); }
  bool MarkerShown() const { return Coupler()->GetComponent<SpriteRenderer>()->enabled(); }
  size_t HolderChildren() const { return VehicleManager::Holder()->childCount(); }

  test::Assembly rig;
};

TEST_F(TrailerManagerTest, WithoutATrailerToLoadTheTruckDrivesAloneAndKeepsItsMarker) {
  struct Row {
    int32_t trailerId;
    bool markerShown;
  };
  const Row rows[] = {{0, true}, {-1, true}, {3, false}};  // Trailer_3: no such template, waits for good
  for (const Row& r : rows) {
    rig.Fresh();
    GamePlay::TrailerID = r.trailerId;
    ASSERT_TRUE(rig.Assemble());
    rig.Enter("Route", 2);
    test::RunSeconds(1);
    EXPECT_EQ(HolderChildren(), 1u) << "trailer " << r.trailerId;
    EXPECT_FALSE(Manager()->IsStart);
    EXPECT_EQ(MarkerShown(), r.markerShown) << "trailer " << r.trailerId;
    EXPECT_TRUE(Log::Errors().empty());
  }
}

TEST_F(TrailerManagerTest, TheTrailerIsCoupledInTheFirstDrivingSceneAndPutBackAtThePointInEachLaterOne) {
  GamePlay::TrailerID = 1;
  ASSERT_TRUE(rig.Assemble());
  EXPECT_EQ(HolderChildren(), 1u);  // not in the assembly scene or on the map
  rig.Enter("Route", 2);
  TrailerManager* tm = Manager();
  ASSERT_TRUE(tm->IsStart);
  GameObject* trailer = tm->TrailerTransform.get();
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer->name(), "Trailer_1");
  EXPECT_EQ(trailer->parent(), VehicleManager::Holder());
  EXPECT_FALSE(MarkerShown());
  Rigidbody2D* truckBody = GamePlay::GetObject<Vehicle>()->gameObject().GetComponent<Rigidbody2D>();
  EXPECT_EQ(trailer->GetComponent<HingeJoint2D>()->connectedBody(), truckBody);

  // Falling and swinging for a while: the hinge keeps the trailer's root on the point.
  test::RunSeconds(1.5);
  const auto expectAtPoint = [&](const char* when) {
    const Vector3 point = Coupler()->transform().position(), at = trailer->transform().position();
    EXPECT_NEAR(at.x, point.x, 0.05) << when;
    EXPECT_NEAR(at.y, point.y, 0.05) << when;
  };
  expectAtPoint("after driving");

  // The next driving scene starts the truck again at its start position, the trailer behind it.
  rig.Enter("Map", 1);
  GamePlay::CategoryID = 2;
  rig.Enter("Export_2", 3);
  EXPECT_EQ(tm->TrailerTransform.get(), trailer);
  EXPECT_EQ(HolderChildren(), 2u);
  const Vector3 start = GamePlay::GetObject<Vehicle>()->transform().position();
  EXPECT_NEAR(start.x, 2, 0.05);
  expectAtPoint("in the next driving scene");
  EXPECT_TRUE(Log::Errors().empty());
}

// The wait looks the template up once: a trailer that turns up meanwhile is found only in the
// next driving scene, which looks again. Switching the component off and on while it waits makes
// no second trailer.
TEST_F(TrailerManagerTest, AMissingTrailerIsLookedUpAgainInTheNextDrivingSceneAndMadeOnce) {
  GamePlay::TrailerID = 3;
  ASSERT_TRUE(rig.Assemble());
  rig.Enter("Route", 2);
  test::RunSeconds(0.5);
  auto late = std::make_unique<GameObject>("Trailer_3");
  late->AddComponent<Rigidbody2D>();
  late->AddComponent<HingeJoint2D>();
  Engine::Get().resources().Add(Template::kAssetKind, "Trailer_3", std::make_unique<Template>(std::move(late)));
  Manager()->SetEnabled(false);
  Manager()->SetEnabled(true);
  test::RunSeconds(1);
  EXPECT_EQ(HolderChildren(), 1u);
  EXPECT_FALSE(Manager()->IsStart);

  rig.Enter("Map", 1);
  rig.Enter("Route", 2);
  EXPECT_EQ(HolderChildren(), 2u);
  ASSERT_TRUE(Manager()->IsStart);
  EXPECT_EQ(Manager()->TrailerTransform->name(), "Trailer_3");
  EXPECT_TRUE(Log::Errors().empty());
}

// A lab rig hitches its own trailer: a truck placed while no holder is published is left alone.
TEST_F(TrailerManagerTest, ATruckOutsideTheVehicleHolderIsLeftAlone) {
  GamePlay::SceneID = 2;
  GamePlay::TrailerID = 1;
  GameObject* truck = Engine::Get().resources().Load<Template>("Vehicle_0")->Instantiate();
  test::RunFrames(3);
  EXPECT_FALSE(truck->Find("Coupler")->GetComponent<TrailerManager>()->IsStart);
  EXPECT_TRUE(truck->Find("Coupler")->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(GameObject::FindPath("/Trailer_1"), nullptr);
  EXPECT_TRUE(Log::Errors().empty());
}

}  // namespace
}  // namespace hr
