// Trigger and collision hooks, queries and the layer matrix, checked in the simulation.
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsFixture.h"

namespace hr::test {
namespace {

using ContactEventTest = PhysicsFixture;

TEST_F(ContactEventTest, TriggerReportsEnterAndExitAsABodyFallsThrough) {
  GameObject* area = GameObject::Create("Area");
  Box(area, {4, 1}, true);
  auto* areaLog = area->AddComponent<HookRecorder>();
  GameObject* ball = Body("Ball", {0, 3});
  Circle(ball, 0.25f);
  auto* ballLog = ball->AddComponent<HookRecorder>();
  // The area spans y −0.5 to 0.5 and the ball has radius 0.25, so they touch from centre height
  // 0.75 down to −0.75. At gravity 9.81 the ball gets there after about 0.68 s and leaves at about
  // 0.87 s: the first check falls inside that window, the second after it.
  RunSeconds(0.7);
  EXPECT_EQ(areaLog->log, (std::vector<std::string>{"TriggerEnter:Ball"}));
  RunSeconds(0.6);
  EXPECT_EQ(areaLog->log, (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
  EXPECT_EQ(ballLog->log, (std::vector<std::string>{"TriggerEnter:Area", "TriggerExit:Area"}));
}

// Takes whatever enters: re-parents it, puts it on another layer, destroys a bystander and drops
// a new body, all from inside the hook.
class Grabber : public Component {
  HR_COMPONENT(Grabber)

 public:
  GameObject* bystander = nullptr;
  GameObject* spawned = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    // The collider that entered may sit on a child, as the detector does below, so the object is
    // taken from the body; otherwise only the child would be re-parented. This relies on whatever
    // enters having a body, since the result is dereferenced unchecked.
    GameObject& o = other.attachedRigidbody()->gameObject();
    o.SetParent(&gameObject());
    o.SetLayer(9);
    if (bystander) GameObject::Destroy(bystander);
    // The hook runs again for the next collider that enters, so the pointer is cleared to destroy
    // the bystander once.
    bystander = nullptr;
    // The spawned body starts at y 5 above the area and falls into it, which calls this hook
    // again. Without the guard each arrival would drop another body.
    if (spawned) return;
    spawned = GameObject::Create("Spawned");
    spawned->transform().SetPosition({0, 5});
    spawned->AddComponent<Rigidbody2D>();
    spawned->AddComponent<CircleCollider2D>();
  }
};
HR_REGISTER_COMPONENT(Grabber, Component) {}

TEST_F(ContactEventTest, HooksMayReparentRelayerDestroyAndCreate) {
  Floor();
  GameObject* area = GameObject::Create("Area");
  area->transform().SetPosition({0, 1});
  Box(area, {4, 2}, true);
  auto* grab = area->AddComponent<Grabber>();
  grab->bystander = Body("Bystander", {8, 0.5f});
  Box(grab->bystander, {1, 1});
  // The detector is a trigger on a child of the body: triggers detect triggers.
  GameObject* probe = Body("Probe", {0, 4});
  Circle(probe, 0.3f);
  GameObject* detector = GameObject::Create("Detector", probe);
  Box(detector, {0.2f, 0.2f}, true);
  auto* probeLog = probe->AddComponent<HookRecorder>();
  // Long enough for the probe to enter the area, which spans y 0 to 2, and come to rest on the
  // floor, and for the spawned body to fall after it.
  RunSeconds(1.5);
  EXPECT_EQ(probe->parent(), area);
  EXPECT_EQ(probe->layer(), 9);
  EXPECT_EQ(GameObject::FindPath("/Bystander"), nullptr);
  ASSERT_NE(grab->spawned, nullptr);
  EXPECT_LT(grab->spawned->transform().position().y, 1);  // simulated: it fell onto the floor
  EXPECT_GE(probeLog->Count("TriggerEnter:Area"), 2);     // the circle and the trigger child
  EXPECT_NEAR(probe->transform().position().y, 0.3f, 0.03);
}

TEST_F(ContactEventTest, DeactivatingOrDestroyingEndsContactsAndOnlyTheStayingSideHears) {
  Floor();
  GameObject* area = GameObject::Create("Area");
  area->transform().SetPosition({0, 1});
  Box(area, {10, 2}, true);
  auto* areaLog = area->AddComponent<HookRecorder>();
  // Just above the floor and already inside the area, so this body gets both a trigger overlap and
  // a floor contact that hiding it must end.
  GameObject* hidden = Body("Hidden", {-2, 0.3f});
  Circle(hidden, 0.25f);
  auto* hiddenLog = hidden->AddComponent<HookRecorder>();
  GameObject* doomed = Body("Doomed", {2, 0.3f});
  Circle(doomed, 0.25f);
  RunSeconds(0.5);
  // The exits below mean something only if both bodies had entered exactly once.
  ASSERT_EQ(areaLog->Count("TriggerEnter:Hidden"), 1);
  ASSERT_EQ(areaLog->Count("TriggerEnter:Doomed"), 1);

  hidden->SetActive(false);
  GameObject::Destroy(doomed);
  RunFrames(3);
  EXPECT_EQ(areaLog->Count("TriggerExit:Hidden"), 1);
  EXPECT_EQ(areaLog->Count("TriggerExit:Doomed"), 1);
  // The body was in the area and on the floor when it was hidden, yet it hears neither exit: the
  // side that goes away is not told.
  EXPECT_EQ(hiddenLog->Count("TriggerExit:Area"), 0);
  EXPECT_EQ(hiddenLog->Count("CollisionExit:Floor"), 0);

  // Shown again it is back at rest where it was and enters again.
  hidden->SetActive(true);
  RunFrames(3);
  EXPECT_EQ(areaLog->Count("TriggerEnter:Hidden"), 2);
  EXPECT_EQ(hiddenLog->Count("TriggerEnter:Area"), 2);

  // Hiding the area instead: the body that stays is told.
  area->SetActive(false);
  RunFrames(2);
  EXPECT_EQ(hiddenLog->Count("TriggerExit:Area"), 1);
  // Still the one exit from the first hiding; the area gets no second one for being hidden itself.
  EXPECT_EQ(areaLog->Count("TriggerExit:Hidden"), 1);
}

TEST_F(ContactEventTest, CollisionStayComesEveryStepWithTheContactPointsUntilTheBodiesSleep) {
  Floor();
  GameObject* box = Body("Box", {3, 0.5f});
  Box(box, {1, 1});
  auto* log = box->AddComponent<HookRecorder>();
  RunSeconds(0.5);
  EXPECT_EQ(log->Count("CollisionEnter:Floor"), 1);
  // A box at rest would fall asleep and stop getting stays, so it is set sliding before the count
  // begins.
  RB(box)->SetVelocity({2, 0});  // sliding: awake
  log->stays.clear();
  // Stays are counted against the steps that really ran, since the number of steps in 0.2 s
  // depends on the step length and on how frames fall.
  const uint64_t before = PhysicsWorld::Get()->stepCount();
  RunSeconds(0.2);
  ASSERT_EQ(log->stays.size(), PhysicsWorld::Get()->stepCount() - before);
  const Collision2D& c = log->stays.back();
  EXPECT_EQ(c.gameObject->name(), "Floor");
  EXPECT_EQ(c.otherRigidbody, RB(box));
  EXPECT_EQ(c.rigidbody, nullptr);  // the floor is static world
  // The velocity is the floor's minus the box's, hence negative. Friction slows the box from 2
  // during the run, so only a bound is checked.
  EXPECT_LT(c.relativeVelocity.x, -0.5f);  // the floor moves backwards as seen from the box
  // A box lying flat touches at its two bottom corners: at floor height, half a width to either
  // side of its centre.
  ASSERT_EQ(c.contactCount, 2);
  const float x = box->transform().position().x;
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(c.GetContact(i).point.y, 0, 0.02);
    EXPECT_NEAR(std::fabs(c.GetContact(i).point.x - x), 0.5, 0.02);
    EXPECT_NEAR(c.GetContact(i).normal.y, 1, 1e-3);  // from the floor towards the box
  }
  // At rest the box falls asleep: it still touches, but no longer hears about it.
  RunSeconds(2);
  // Needed first: an empty list of stays shows that sleep silences them only if the box really
  // sleeps.
  ASSERT_FALSE(RB(box)->IsAwake());
  log->stays.clear();
  RunSeconds(0.2);
  EXPECT_TRUE(log->stays.empty());
  // Falling asleep is not the end of the contact, so no exit may have been sent.
  EXPECT_EQ(log->Count("CollisionExit:Floor"), 0);
}

TEST_F(ContactEventTest, StaysReachAListenerOnTheBodyAboveTheColliderOrOnTheOtherSide) {
  // The sliding box's collider is on a child of its body; one listener at a time.
  for (const bool onFloor : {false, true}) {
    SCOPED_TRACE(onFloor ? "listener on the floor" : "listener on the body above the collider");
    // Each round gets a fresh engine, so the two listeners are never present together and either
    // one alone must be enough to get the stays.
    FreshEngine(data.path(), assets.path());
    GameObject* floor = Floor();
    GameObject* box = Body("Box", {3, 0.5f});
    GameObject* shape = GameObject::Create("Shape", box);
    Box(shape, {1, 1});
    auto* log = (onFloor ? floor : box)->AddComponent<HookRecorder>();
    RunSeconds(0.5);
    RB(box)->SetVelocity({2, 0});
    log->stays.clear();
    const uint64_t before = PhysicsWorld::Get()->stepCount();
    RunSeconds(0.2);
    ASSERT_EQ(log->stays.size(), PhysicsWorld::Get()->stepCount() - before);
    // A collision names the object that carries the other collider. The listener on the floor is
    // therefore given Shape, the child, and not Box, whose body the collider belongs to.
    EXPECT_EQ(log->stays.back().gameObject, onFloor ? shape : floor);
    EXPECT_EQ(log->stays.back().contactCount, 2);
  }
}

// Hides its target when something enters.
class Hider : public Component {
  HR_COMPONENT(Hider)

 public:
  GameObject* target = nullptr;
  void OnTriggerEnter2D(Collider2D&) override { target->SetActive(false); }
};
HR_REGISTER_COMPONENT(Hider, Component) {}

TEST_F(ContactEventTest, AHookEndingAHundredContactsHasEveryExitDeliveredInTheSamePass) {
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<HookRecorder>();
  GameObject* pile = GameObject::Create("Pile");
  for (int i = 0; i < 100; ++i) {
    // Boxes 0.3 wide stand 0.35 apart, from −17.5 to 17.15, which leaves gaps of 0.05. None
    // touches its neighbour, so each box has just its contact with the floor and the expected
    // count is exactly 100.
    GameObject* b = Body("Box", {-17.5f + 0.35f * i, 0.25f}, RigidbodyType2D::Dynamic, pile);
    Box(b, {0.3f, 0.5f});
  }
  GameObject* area = GameObject::Create("Area");
  area->transform().SetPosition({0, 5});
  Box(area, {2, 1}, true);
  area->AddComponent<Hider>()->target = pile;
  GameObject* ball = Body("Ball", {0, 8});
  Circle(ball, 0.2f);
  // The ball touches the area at centre height 5.7, after falling 2.3 units, which takes about
  // 0.68 s. At half a second the boxes have settled and the pile is still shown.
  RunSeconds(0.5);
  ASSERT_EQ(floorLog->Count("CollisionEnter:Box"), 100);
  ASSERT_TRUE(pile->activeSelf());
  RunSeconds(0.5);  // the ball reaches the area, whose hook hides the pile
  ASSERT_FALSE(pile->activeSelf());
  // These exits arise inside a hook, while events are already being handed out. The exact count
  // shows that none is lost and none comes twice.
  EXPECT_EQ(floorLog->Count("CollisionExit:Box"), 100);
}

TEST_F(ContactEventTest, OverlapAndPointQueriesHonourTheLayerMaskAndTriggers) {
  auto at = [](const char* name, int layer, bool trigger) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    Box(o, {1, 1}, trigger);
    return o;
  };
  // All three boxes lie on top of each other at the origin, and the order in which they are
  // created is the order the point query must return.
  at("Three", 3, false);
  at("Five", 5, false);
  at("FiveTrigger", 5, true);
  GameObject* probe = GameObject::Create("Probe");
  // Shifted by 0.4 the probe spans x −0.1 to 0.9, so it overlaps all three boxes but leaves their
  // left part uncovered for the point query below.
  probe->transform().SetPosition({0.4f, 0});
  Collider2D* probeCollider = Box(probe, {1, 1}, true);
  RunFrames(2);

  auto names = [](const std::vector<Collider2D*>& cs) {
    std::vector<std::string> n;
    for (auto* c : cs) n.push_back(c->gameObject().name());
    // The overlap cases compare names regardless of order, so they are sorted.
    std::sort(n.begin(), n.end());
    return n;
  };
  std::vector<Collider2D*> found;
  struct Case {
    ContactFilter2D filter;
    std::vector<std::string> expected;
  };
  // The first flag lets triggers in; the second is set in the cases that narrow the layer mask.
  // The probe is a trigger itself but never appears among its own results.
  const Case cases[] = {
      {{false, false, kAllLayers}, {"Five", "Three"}},
      {{true, false, kAllLayers}, {"Five", "FiveTrigger", "Three"}},
      {{false, true, 1 << 5}, {"Five"}},
      {{true, true, 1 << 5}, {"Five", "FiveTrigger"}},
      {{true, true, 1 << 9}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Physics2D::OverlapCollider(*probeCollider, c.filter, found), static_cast<int>(c.expected.size()));
    // The same vector serves every case, so the last one, which expects nothing, also shows that
    // old results are cleared.
    EXPECT_EQ(names(found), c.expected);
  }
  // Points: triggers count; oldest first.
  Physics2D::OverlapPointAll({-0.3f, 0}, found);
  // The point at x −0.3 is left of the probe's edge at −0.1, so the probe is not a fourth hit.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->gameObject().name(), "Three");
  EXPECT_EQ(found[2]->gameObject().name(), "FiveTrigger");
  Physics2D::OverlapPointAll({0.2f, 0}, found, 1 << 3);
  EXPECT_EQ(names(found), (std::vector<std::string>{"Three"}));
  Physics2D::OverlapPointAll({5, 5}, found);
  EXPECT_TRUE(found.empty());
}

TEST_F(ContactEventTest, LayerMatrixFromTheSettingsKeepsLayerSevenApart) {
  // Layer 7 may touch only layers 7 and 20. Road is on layer 20 and Plain keeps the default layer,
  // so equal boxes on layer 7 must be held by one and fall through the other.
  UseSettings(R"({"layerCollisions": {"7": [7, 20]}})");
  GameObject* road = GameObject::Create("Road");
  road->SetLayer(20);
  road->transform().SetPosition({-5, -0.5f});
  Box(road, {4, 1});
  GameObject* plain = GameObject::Create("Plain");
  plain->transform().SetPosition({5, -0.5f});
  Box(plain, {4, 1});
  auto drop = [&](const char* name, float x, int layer) {
    GameObject* o = Body(name, {x, 1});
    o->SetLayer(layer);
    Box(o, {0.5f, 0.5f});
    return o;
  };
  GameObject* lostOnRoad = drop("LostOnRoad", -5, 7);
  GameObject* lostOnPlain = drop("LostOnPlain", 5, 7);
  // On the same ground as LostOnPlain but half a unit clear of it, to show that Plain does hold a
  // box from another layer.
  GameObject* cargo = drop("Cargo", 4, 0);
  RunSeconds(1.5);
  EXPECT_NEAR(lostOnRoad->transform().position().y, 0.25f, 0.03);
  EXPECT_LT(lostOnPlain->transform().position().y, -2);
  EXPECT_NEAR(cargo->transform().position().y, 0.25f, 0.03);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(7, 0));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(7, 20));

  // Moving the resting box to layer 7 filters its contact again: it drops through.
  cargo->SetLayer(7);
  RunSeconds(1);
  // A free fall of one second covers about 4.9 units, so a box released from 0.25 is well below
  // −1.
  EXPECT_LT(cargo->transform().position().y, -1);
}

TEST_F(ContactEventTest, ShippedSettingsKeepLostCargoOffVehiclesButOnTheGround) {
  FreshEngine(data.path());  // the real assets
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(7, 0));
  for (int ground = 20; ground <= 24; ++ground) EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(7, ground));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 20));
}

TEST(PhysicsSettingsTest, ReadsTheBlockAndLogsWhatItCannotUse) {
  Log::SetEcho(false);
  Log::ClearLines();
  PhysicsSettings s = PhysicsSettings::Parse(R"({"physics": {"gravity": [0, -20], "velocityIterations": 6,
      "layerCollisions": {"7": [7, 20], "3": [], "x": [1], "40": [1], "5": [99]}}})");
  EXPECT_EQ(s.gravity, Vector2(0, -20));
  EXPECT_EQ(s.velocityIterations, 6);
  EXPECT_EQ(s.positionIterations, 3);
  EXPECT_EQ(s.layerMasks[7], (1u << 7) | (1u << 20));
  // Layer 20 has no entry of its own; it keeps bit 7 because layer 7 lists it. Layer 0 is not
  // listed there and loses that bit, so one entry changes both directions of a pair.
  EXPECT_EQ(s.layerMasks[20] >> 7 & 1u, 1u);
  EXPECT_EQ(s.layerMasks[0] >> 7 & 1u, 0u);  // symmetric
  EXPECT_EQ(s.layerMasks[3], 0u);            // collides with nothing
  EXPECT_EQ(s.layerMasks[0] >> 3 & 1u, 0u);
  EXPECT_EQ(Log::Lines().size(), 3u);        // "x", "40" and layer 99

  // Cleared so that the count below covers the second text alone.
  Log::ClearLines();
  PhysicsSettings bad = PhysicsSettings::Parse(R"({"physics": {"gravity": "down", "positionIterations": 0}})");
  EXPECT_EQ(bad.gravity, Vector2(0, -9.81f));
  // A value of the wrong type or out of range falls back to its default on its own and logs one
  // line: the text for gravity and the zero iterations make two.
  EXPECT_EQ(bad.positionIterations, 3);
  EXPECT_EQ(Log::Lines().size(), 2u);
  // Text that is not JSON at all gives the defaults, where every layer collides with every other.
  EXPECT_EQ(PhysicsSettings::Parse("not json").layerMasks[0], 0xFFFFFFFFu);
}

}  // namespace
}  // namespace hr::test
