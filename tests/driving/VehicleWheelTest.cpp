/*
 * Checks how a single wheel turns a rim speed into a hinge speed, when braking locks it, and which
 * effect the ground under it throws up. Most tests pin a wheel over a floor of a chosen layer, run
 * one frame so that it starts, set its speed or slip by hand and then deliver a contact directly.
 * The contact handler does the locking and the effects, so the state has to be set before the
 * contact. The tow truck's wheel is tested last, because it follows simpler rules.
 */
#include "driving/VehicleWheel.h"

#include "DrivingFixture.h"
#include "driving/HelperWheel.h"

namespace hr::test {
namespace {

// The ratio is radius over degrees per radian, so dividing by it turns rim speed into degrees per
// second: (2 + 0.4) × 57.3 / 0.5 = 275.04. Zero and reverse targets get no addition, since a
// stopped wheel must not creep.
TEST(VehicleWheelRules, ForwardTargetsGetFourTenthsMoreRimSpeedAndOthersExactlyTheirs) {
  const float ratio = 0.5f / kDegreesPerRadian;
  EXPECT_NEAR(VehicleWheel::TargetSpeed(2, ratio), 275.04f, 1e-3f);
  EXPECT_FLOAT_EQ(VehicleWheel::TargetSpeed(-1, ratio), -1 / ratio);
  EXPECT_EQ(VehicleWheel::TargetSpeed(0, ratio), 0);
  EXPECT_EQ(VehicleWheel::TargetSpeed(2, 0), 0) << "a wheel without a radius is not spun to infinity";
}

class WheelContactTest : public DrivingFixture {
 protected:
  // One wheel on its own body, hinged to a fixed axle (not to the world, which holds the floor
  // and would not collide with it), on a floor of `layer`.
  VehicleWheel* PinnedWheel(int layer) {
    floor = Floor(layer);
    // The static axle keeps the wheel in place while it turns, so a driven wheel has to spin
    // against the floor instead of rolling away.
    GameObject* axle = Body("Axle", {0, kRadius}, RigidbodyType2D::Static);
    GameObject* w = Body("Wheel", {0, kRadius});
    Circle(w, kRadius);
    auto* h = w->AddComponent<HingeJoint2D>();
    h->ConnectedBody = RB(axle);
    h->UseMotor = true;
    h->Motor = {0, 1};
    return w->AddComponent<VehicleWheel>();
  }
  // The wheel's next contact, as the engine reports it.
  void Touch(Component& wheel) {
    // Calls the handler directly, so the test decides the wheel's state at the moment of contact
    // and need not wait for the physics to produce it.
    Collision2D c;
    c.collider = floor->GetComponent<Collider2D>();
    c.gameObject = floor;
    c.contactCount = 1;
    c.contacts[0].point = {0, 0};
    wheel.OnCollisionStay2D(c);
  }
  GameObject* floor = nullptr;
};

TEST_F(WheelContactTest, StartReadsTheRadiusAndTheHingesMotor) {
  VehicleWheel* w = PinnedWheel(0);
  RunFrames(1);
  EXPECT_FLOAT_EQ(w->SpeedRatio, 0.5f / kDegreesPerRadian);
  EXPECT_FLOAT_EQ(w->VelocityCount, 100);
  EXPECT_FLOAT_EQ(w->WheelMotor.MaxMotorTorque, 1);
  EXPECT_EQ(w->TrackLayer, 0);
}

TEST_F(WheelContactTest, ABrakedWheelLocksBelowFortyDegreesPerSecondOnItsNextContactOnly) {
  // The limit itself is excluded: 39 locks and 40 does not.
  for (auto [velocity, locks] : {std::pair{39.0f, true}, {40.0f, false}}) {
    SetUp();
    VehicleWheel* w = PinnedWheel(0);
    RunFrames(1);
    w->Motor(100, 0, true);
    w->WheelVelocity = velocity;
    Touch(*w);
    EXPECT_EQ((w->WheelRb->constraints() & kFreezeRotation) != 0, locks) << velocity;
  }
  // In the air nothing locks; not braking, nothing locks.
  SetUp();
  VehicleWheel* w = PinnedWheel(0);
  RunFrames(1);
  w->Motor(100, 0, false);
  w->WheelVelocity = 0;
  Touch(*w);
  EXPECT_EQ(w->WheelRb->constraints(), kConstraintsNone);
}

TEST_F(WheelContactTest, ContactIsHandledAtMostTenTimesASecond) {
  VehicleWheel* w = PinnedWheel(0);
  RunFrames(1);
  w->Motor(100, 0, true);
  w->WheelVelocity = 100;
  Touch(*w);  // handled: no lock at this speed, the pause starts
  // This speed would lock the wheel if the contact were handled, so the missing lock can only come
  // from the pause.
  w->WheelVelocity = 0;
  Touch(*w);
  EXPECT_EQ(w->WheelRb->constraints(), kConstraintsNone) << "inside the 0.1 s pause";
  RunSeconds(0.12);
  w->WheelVelocity = 0;
  Touch(*w);
  EXPECT_NE(w->WheelRb->constraints() & kFreezeRotation, 0);
}

// The rule by ground layer, with the effects counted on the shared emitters.
TEST_F(WheelContactTest, GroundLayerDecidesBetweenSmokeAndMud) {
  // The counts are smoke first, then the mud emitters for layers 21 to 24. Spinning gives one puff
  // of smoke on 20 or two of mud on the others; plain rolling throws mud only on 23, and just one.
  // Layers 19 and 25 bound the range, and the rows at 99 show that a slow wheel throws nothing
  // even when it slips.
  struct Case { int layer; bool slip; float velocity; std::vector<size_t> counts; } cases[] = {
      {20, true, 150, {1, 0, 0, 0, 0}},  {20, false, 150, {0, 0, 0, 0, 0}},
      {21, true, 150, {0, 2, 0, 0, 0}},  {22, true, 150, {0, 0, 2, 0, 0}},
      {22, false, 150, {0, 0, 0, 0, 0}}, {23, true, 150, {0, 0, 0, 2, 0}},
      {23, false, 150, {0, 0, 0, 1, 0}}, {24, true, 150, {0, 0, 0, 0, 2}},
      {19, true, 150, {0, 0, 0, 0, 0}},  {25, true, 150, {0, 0, 0, 0, 0}},
      {20, true, 99, {0, 0, 0, 0, 0}},   {23, false, 99, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    ParticlesManager* m = Particles();
    VehicleWheel* w = PinnedWheel(c.layer);
    RunFrames(1);
    w->IsSlip = c.slip;
    w->WheelVelocity = c.velocity;
    Touch(*w);
    EXPECT_EQ(Counts(*m), c.counts) << "layer " << c.layer << (c.slip ? " spinning" : " rolling") << " at " << c.velocity;
    EXPECT_EQ(w->TrackLayer, c.layer);
  }
}

// Stepped: a wheel held in place and driven spins on the ground.
TEST_F(WheelContactTest, ASpinningWheelThrowsSmokeOnTarmacAndMudOnMud) {
  // The second value is the index in the counts of the one emitter that may run: smoke for layer
  // 20, the second mud emitter for 22.
  for (auto [layer, counter] : {std::pair{20, 0}, {22, 2}}) {
    SetUp();
    ParticlesManager* m = Particles();
    VehicleWheel* w = PinnedWheel(layer);
    RunFrames(1);
    w->Motor(200, 3, false);
    RunSeconds(1);
    EXPECT_TRUE(w->IsSlip);
    EXPECT_NEAR(w->WheelSpeed, 3.4f, 0.1f);
    EXPECT_EQ(w->TrackLayer, layer);
    const std::vector<size_t> n = Counts(*m);
    for (size_t i = 0; i < n.size(); ++i) {
      // One contact per 0.1 s allows about ten in the second of driving, so at least 8 leaves room
      // for the time the wheel takes to spin up.
      if (static_cast<int>(i) == counter) EXPECT_GE(n[i], 8u) << "layer " << layer;
      else EXPECT_EQ(n[i], 0u) << "layer " << layer << ", effect " << i;
    }
    // The emitter went to the contact point.
    EXPECT_NEAR(m->SmokeParticles->transform().position().y + m->MudParticles[1]->transform().position().y, 0, 0.05f);
  }
}

TEST_F(WheelContactTest, TheTowTrucksWheelRollsOffTowardsTheTruckAndNeverLocks) {
  Floor(20);
  GameObject* w = Body("HelperWheel", {0, kRadius});
  Circle(w, kRadius);
  auto* h = w->AddComponent<HingeJoint2D>();
  h->UseMotor = true;
  auto* helper = w->AddComponent<HelperWheel>();
  // This wheel is handed its body and hinge here, whereas the truck's wheel in the tests above
  // finds its own.
  helper->WheelRb = RB(w);
  helper->WheelComponent = h;
  RunFrames(1);
  const float ratio = kRadius / kDegreesPerRadian;
  EXPECT_FLOAT_EQ(h->Motor.MaxMotorTorque, 40);
  // It sets off by itself when it starts, at a rim speed of exactly -2, without waiting for a
  // motor command.
  EXPECT_FLOAT_EQ(h->Motor.MotorSpeed, -2 / ratio);
  helper->Motor(500, 0);
  EXPECT_FLOAT_EQ(h->Motor.MotorSpeed, 0);
  helper->Motor(500, 3);
  EXPECT_FLOAT_EQ(h->Motor.MotorSpeed, 3 / ratio) << "no 0.4 added";
  RunSeconds(1);
  EXPECT_EQ(RB(w)->constraints(), kConstraintsNone);
  EXPECT_NEAR(helper->WheelSpeed, 3, 0.1f);
}

}  // namespace
}  // namespace hr::test
