// Bodies, constraints and joints, checked by running the simulation.
#include <cmath>
#include <limits>

#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SliderJoint2D.h"

namespace hr::test {
namespace {

using BodyJointTest = PhysicsFixture;

// A wheel on a hinge pinned to the world at its centre.
HingeJoint2D* PinnedWheel(GameObject* wheel, float speed, float torque) {
  auto* h = wheel->AddComponent<HingeJoint2D>();
  h->SetUseMotor(true);
  h->SetMotor({speed, torque});
  return h;
}

TEST_F(BodyJointTest, HingeMotorReachesItsTargetSpeedInDegreesPerSecond) {
  GameObject* wheel = Body("Wheel", {0, 0});
  Circle(wheel, 0.5f);
  HingeJoint2D* h = PinnedWheel(wheel, 90, 1000);
  RunSeconds(1);
  ASSERT_TRUE(h->isBuilt());
  EXPECT_NEAR(h->jointSpeed(), 90, 0.5);
  // Joint speed is the connected side (the world) minus the wheel: the wheel turns at −90.
  EXPECT_NEAR(RB(wheel)->angularVelocity(), -90, 0.5);
  EXPECT_NEAR(wheel->transform().position().x, 0, 1e-3);
}

TEST_F(BodyJointTest, InfiniteMaximumTorqueIsNoLimit) {
  auto spinUp = [&](float torque) {
    GameObject* wheel = Body("Heavy", {0, 0});
    Circle(wheel, 1);
    // A disc of mass 5000 and radius 1 has inertia ½·5000·1² = 2500. Torque 100 then adds 0.04
    // rad/s, about 2.3 degrees per second, for each second of running, so two frames leave it far
    // below 50, while an unlimited torque must give 720 at once.
    RB(wheel)->SetMass(5000);
    HingeJoint2D* h = PinnedWheel(wheel, 720, torque);
    RunFrames(2);  // first step builds the joint and runs it
    float s = h->jointSpeed();
    GameObject::Destroy(wheel);
    // The next call puts its wheel at the same spot, so a frame runs first to start without this
    // one.
    RunFrames(1);
    return s;
  };
  EXPECT_LT(spinUp(100), 50);
  EXPECT_NEAR(spinUp(std::numeric_limits<float>::infinity()), 720, 1);
}

TEST_F(BodyJointTest, PositiveMotorSpeedOnWheelHingesRollsTowardPlusX) {
  Floor();
  GameObject* chassis = Body("Chassis", {0, 1.2f});
  Box(chassis, {3, 0.4f});
  for (float x : {-1.f, 1.f}) {
    GameObject* w = Body("Wheel", {x, 0.5f}, RigidbodyType2D::Dynamic, chassis);
    Circle(w, 0.5f);
    auto* h = w->AddComponent<HingeJoint2D>();
    h->ConnectedBody = RB(chassis);
    h->SetUseMotor(true);
    // The hinge sits on the wheel, so a positive speed turns the wheel clockwise, which rolls it
    // towards +x. 200 degrees per second is about 3.5 rad/s; at radius 0.5 that is about 1.7 units
    // per second, or 3.5 units in the two seconds run, less what starting up costs.
    h->SetMotor({200, 500});
  }
  RunSeconds(2);
  EXPECT_GT(chassis->transform().position().x, 2);
}

struct FreezeCase {
  int32_t constraints;
  bool holdsX, holdsY, holdsRotation;
};

TEST_F(BodyJointTest, EachConstraintFreezesWhatItNamesAndNothingElse) {
  const FreezeCase cases[] = {
      {kConstraintsNone, false, false, false},
      {kFreezePositionX, true, false, false},
      {kFreezePositionY, false, true, false},
      {kFreezeRotation, false, false, true},
      {kFreezePositionX | kFreezeRotation, true, false, true},
      {kFreezePositionY | kFreezeRotation, false, true, true},
      {kFreezePosition, true, true, false},
      {kFreezeAll, true, true, true},
  };
  for (const FreezeCase& c : cases) {
    SCOPED_TRACE("constraints " + std::to_string(c.constraints));
    GameObject* o = Body("Box", {1, 2});
    Box(o, {1, 1});
    Rigidbody2D* rb = RB(o);
    rb->SetConstraints(c.constraints);
    rb->SetVelocity({3, 4});
    rb->SetAngularVelocity(90);
    // A free axis ends far outside the 1e-3 tolerance: 3 units per second moves x by 1.5, and 90
    // degrees per second turns the box by 45. The checks compare for equality with the flags, so
    // freezing too much fails just as freezing too little does.
    RunSeconds(0.5);
    const Vector3 p = o->transform().position();
    EXPECT_EQ(std::fabs(p.x - 1) < 1e-3f, c.holdsX) << p.x;
    EXPECT_EQ(std::fabs(p.y - 2) < 1e-3f, c.holdsY) << p.y;
    EXPECT_EQ(std::fabs(o->transform().rotation()) < 1e-3f, c.holdsRotation) << o->transform().rotation();
    GameObject::Destroy(o);
    RunFrames(1);
  }
}

TEST_F(BodyJointTest, FixedJointAddedAtRunTimeWeldsWhereTheBodiesAreAndRemovingItFrees) {
  GameObject* carrier = Body("Carrier", {0, 0}, RigidbodyType2D::Kinematic);
  Box(carrier, {1, 1});
  GameObject* load = Body("Load", {2, 1});
  Box(load, {0.5f, 0.5f});
  load->transform().SetRotation(30);
  // A kinematic body keeps its velocity whatever hangs on it, so the carrier's path stays known
  // while the load is welded on.
  RB(carrier)->SetVelocity({1, 0});
  RunSeconds(0.2);  // the load falls a little before it is welded
  // Measured just before welding, not taken from the starting places: the carrier has moved on by
  // about 0.2 by now, so the offset is no longer the initial (2, 1).
  const Vector3 offset = load->transform().position() - carrier->transform().position();
  auto* weld = load->AddComponent<FixedJoint2D>();
  weld->SetConnectedBody(RB(carrier));
  RunSeconds(1);
  Vector3 now = load->transform().position() - carrier->transform().position();
  EXPECT_NEAR(now.x, offset.x, 0.02);
  EXPECT_NEAR(now.y, offset.y, 0.02);
  EXPECT_NEAR(load->transform().rotation(), 30, 0.5);

  GameObject::Destroy(weld);
  RunSeconds(0.5);
  now = load->transform().position() - carrier->transform().position();
  // Freed from rest relative to the carrier, the load falls about 1.2 units in half a second, well
  // past the 0.5 asked for.
  EXPECT_LT(now.y, offset.y - 0.5);

  // Welded again, then the carrier goes: the weld breaks rather than pinning the load in the air.
  weld = load->AddComponent<FixedJoint2D>();
  weld->SetConnectedBody(RB(carrier));
  RunFrames(2);
  // Without this the later check for a broken weld would also pass if the weld had never been
  // built.
  ASSERT_TRUE(weld->isBuilt());
  const float y = load->transform().position().y;
  GameObject::Destroy(carrier);
  RunSeconds(0.5);
  EXPECT_FALSE(weld->isBuilt());
  EXPECT_LT(load->transform().position().y, y - 0.5f);
}

TEST_F(BodyJointTest, LoweringSliderLimitsAtRunTimePullsThePartAlong) {
  GameObject* frame = Body("Frame", {0, 0}, RigidbodyType2D::Static);
  GameObject* part = Body("Part", {0, 0});
  Box(part, {0.5f, 0.5f});
  RB(part)->SetGravityScale(0);
  auto* s = frame->AddComponent<SliderJoint2D>();
  s->Angle = 0;
  s->UseLimits = true;
  s->Limits = {0, 4};
  s->UseMotor = true;
  s->Motor = {1, 1000};
  // The joint is on the static frame and the part is the connected side, so a positive motor speed
  // moves the part towards +x: 2 units after two seconds. Three more seconds would make 5, but the
  // upper limit stops it at 4.
  s->SetConnectedBody(RB(part));
  RunSeconds(2);
  EXPECT_NEAR(s->jointTranslation(), 2, 0.05);
  RunSeconds(3);
  EXPECT_NEAR(s->jointTranslation(), 4, 0.02);
  // The part is at 4, outside the new range, and the motor still drives outwards, so the limit has
  // to pull it back 2.5 units against the motor.
  s->SetLimits({0, 1.5f});
  EXPECT_EQ(s->limits().Max, 1.5f);
  RunSeconds(1);
  EXPECT_NEAR(s->jointTranslation(), 1.5, 0.02);
  EXPECT_NEAR(part->transform().position().x, 1.5, 0.02);
}

TEST_F(BodyJointTest, ChildCollidersWithoutABodyBelongToTheBodyAbove) {
  Floor();
  GameObject* truck = Body("Truck", {0, 3});
  GameObject* bed = GameObject::Create("Bed", truck);
  bed->transform().SetLocalPosition({1, -1});
  BoxCollider2D* box = Box(bed, {2, 0.5f});
  RunSeconds(2);
  EXPECT_EQ(box->attachedRigidbody(), RB(truck));
  // The bed's bottom rests on the floor: the truck's origin is 1 above the bed's centre.
  EXPECT_NEAR(truck->transform().position().y, 1.25f, 0.03);
  EXPECT_NEAR(bed->transform().position().y, 0.25f, 0.03);

  // Scaling a body's own object resizes its shapes: twice as tall, it stands twice as high.
  GameObject* crate = Body("Crate", {-5, 0.5f});
  Box(crate, {1, 1});
  RunSeconds(1);
  // The crate stood with its centre at 0.5. At twice the height it would reach 0.5 below the
  // floor, so the contact pushes it up until the centre is at 1.
  crate->transform().SetLocalScale({1, 2, 1});
  RunSeconds(1);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03);
}

}  // namespace
}  // namespace hr::test
