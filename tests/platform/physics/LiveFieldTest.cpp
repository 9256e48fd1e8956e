// Fields of bodies, colliders and joints written at run time (through the type registry, as the
// automation and layouts write them, or in place) take effect in the simulation; forces, torques,
// point velocities and damping, checked by stepping.
#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/scene/Resources.h"

namespace hr::test {
namespace {

// Writes a registered field by name, the way the automation's `set field` does.
template <class T>
void WriteField(Component* c, const char* name, const T& value) {
  // The value goes straight into the field's memory and no setter runs, so the component has to
  // notice the change by itself. The cast is unchecked: T must be exactly the type the field is
  // declared with, which is why callers spell out types such as int32_t or Ref. A failed lookup
  // leaves only this function; the calling test goes on.
  const FieldInfo* f = c->GetTypeInfo()->FindField(name);
  ASSERT_NE(f, nullptr) << name;
  *static_cast<T*>(f->addr(static_cast<Object*>(c))) = value;
}

// Calls `push` on its object's body before every physics step.
class Pusher : public Component {
  HR_COMPONENT(Pusher)

 public:
  // Must be set before the first fixed step, since calling an empty std::function throws. The
  // object also needs a body, because FixedUpdate dereferences it unchecked.
  std::function<void(Rigidbody2D&)> push;
  void FixedUpdate() override { push(*gameObject().GetComponent<Rigidbody2D>()); }
};
HR_REGISTER_COMPONENT(Pusher, Component) {}

// One case: builds a small world and returns the object to watch, writes fields at run time,
// then checks the effect after running on.
struct LiveCase {
  const char* name;
  std::function<GameObject*()> build;
  // Runs once the world has been stepping for a while, so it changes live bodies and joints, not
  // ones still to be built.
  std::function<void(GameObject*)> write;
  std::function<void(GameObject*)> check;
  // Time between the write and the check; cases may leave it out.
  double seconds = 1;
};

// Every test here hands a table of cases to Run; the static helpers build the small worlds those
// cases share. Objects a case needs besides the watched one are found again by their path, so the
// names given in the helpers matter.
class LiveFieldTest : public PhysicsFixture {
 protected:
  void Run(const std::vector<LiveCase>& cases) {
    for (const LiveCase& c : cases) {
      SCOPED_TRACE(c.name);
      FreshEngine(data.path(), assets.path());
      GameObject* o = c.build();
      // Lets bodies, shapes and joints be built and take up their motion first. The expected
      // values count on this lead time: a motor at 1 unit per second has already moved its part by
      // about 0.3 when the write comes.
      RunSeconds(0.3);
      c.write(o);
      RunSeconds(c.seconds);
      c.check(o);
    }
  }
  // A dynamic body floating free (no gravity) with a 1 × 1 box.
  static GameObject* Floating(Vector2 v = {}, float degreesPerSecond = 0) {
    GameObject* o = Body("Floating", {0, 5});
    Box(o, {1, 1});
    RB(o)->SetGravityScale(0);
    RB(o)->SetVelocity(v);
    RB(o)->SetAngularVelocity(degreesPerSecond);
    return o;
  }
  static GameObject* Falling() {
    // High enough that nothing is in the way: 1.3 s of falling covers about 8 units.
    GameObject* o = Body("Falling", {0, 50});
    Box(o, {1, 1});
    return o;
  }
  static GameObject* RestingBox(Vector2 size = {1, 1}) {
    Floor();
    // Placed at half its height, so it starts touching the floor and has no fall to finish before
    // the write.
    GameObject* o = Body("Resting", {0, size.y / 2});
    Box(o, size);
    return o;
  }
  static float Y(GameObject* o) { return o->transform().position().y; }
  // A ball of radius 0.5 resting on a ground of line colliders (an open chain or edges).
  template <class Line>
  static GameObject* BallOnGround(std::vector<Vector2> points) {
    GameObject* ground = GameObject::Create("Ground");
    auto* line = ground->AddComponent<Line>();
    line->Points = std::move(points);
    // The branch is dropped at compile time for other line types, which therefore need no Loop
    // field.
    if constexpr (std::is_same_v<Line, ChainCollider2D>) line->Loop = false;
    GameObject* ball = Body("Ball", {0, 0.5f});
    Circle(ball, 0.5f);
    return ball;
  }
  template <class Line>
  static void RaiseGround(float y) {
    // Only the elements change, while the vector keeps its size and storage, so the change shows
    // only in the values themselves. Raised to 0.3, the ground must lift a ball of radius 0.5 to a
    // centre height of 0.8.
    for (Vector2& p : GameObject::FindPath("/Ground")->GetComponent<Line>()->Points) p.y = y;
  }
  // A wheel pinned to the world at its centre, its hinge motor running.
  static GameObject* PinnedWheel(float speed) {
    GameObject* wheel = Body("Wheel", {0, 0});
    Circle(wheel, 0.5f);
    auto* h = wheel->AddComponent<HingeJoint2D>();
    h->SetUseMotor(true);
    h->SetMotor({speed, 1000});
    return wheel;
  }

  // A static frame at the origin with a weightless part on a slider along x, its motor at 1 unit/s.
  static GameObject* SliderRig() {
    GameObject* frame = Body("Frame", {0, 0}, RigidbodyType2D::Static);
    GameObject* part = Body("Part", {0, 0});
    Box(part, {0.5f, 0.5f});
    RB(part)->SetGravityScale(0);
    // The slider is on the frame, not on the returned part, so cases reach it through SliderOf,
    // which looks the frame up by path and ignores its argument.
    auto* s = frame->AddComponent<SliderJoint2D>();
    s->SetUseMotor(true);
    s->SetMotor({1, 1000});
    s->SetConnectedBody(RB(part));
    return part;
  }
  static SliderJoint2D* SliderOf(GameObject*) { return GameObject::FindPath("/Frame")->GetComponent<SliderJoint2D>(); }
};

TEST_F(LiveFieldTest, BodyFieldsWrittenAtRunTimeTakeEffect) {
  // Carries a value from the write step of a case to its check. Being static it can be used
  // without a capture, and each case that checks it writes it first. The two damping cases need no
  // such value: a damping of 5 leaves roughly e⁻⁵ after a second, so 4 drops to about 0.03 and 360
  // to about 2.4.
  static float y0;
  Run({
      {"GravityScale 0 stops the fall speeding up", [] { return Falling(); },
       [](GameObject* o) {
         WriteField(RB(o), "GravityScale", 0.f);
         // After 0.3 s the body already falls at about 3 units per second. That speed must stay as
         // it is, neither growing nor being reset.
         y0 = RB(o)->velocity().y;
       },
       [](GameObject* o) { EXPECT_NEAR(RB(o)->velocity().y, y0, 1e-3); }},
      {"Mass", [] { return Floating(); }, [](GameObject* o) { WriteField(RB(o), "Mass", 8.f); },
       [](GameObject* o) { EXPECT_FLOAT_EQ(RB(o)->mass(), 8); }},
      {"UseAutoMass takes the box's area times density", [] {
         GameObject* o = Floating();
         // Deliberately not the expected mass: the box of 1 × 2 at density 1 gives 2, so a result
         // of 5 would mean the switch had no effect.
         RB(o)->SetMass(5);
         o->GetComponent<BoxCollider2D>()->SetSize({1, 2});
         return o;
       },
       [](GameObject* o) { WriteField(RB(o), "UseAutoMass", true); },
       [](GameObject* o) { EXPECT_NEAR(RB(o)->mass(), 2, 1e-4); }},
      {"LinearDamping", [] { return Floating({4, 0}); }, [](GameObject* o) { WriteField(RB(o), "LinearDamping", 5.f); },
       [](GameObject* o) { EXPECT_LT(RB(o)->velocity().x, 0.1f); }},
      {"AngularDamping", [] { return Floating({}, 360); },
       [](GameObject* o) { WriteField(RB(o), "AngularDamping", 5.f); },
       [](GameObject* o) { EXPECT_LT(RB(o)->angularVelocity(), 10); }},
      {"BodyType static holds it in the air", [] { return Falling(); },
       [](GameObject* o) {
         WriteField(RB(o), "BodyType", RigidbodyType2D::Static);
         y0 = Y(o);
       },
       [](GameObject* o) {
         EXPECT_NEAR(Y(o), y0, 0.05);
         // The body was falling when it became static, so its old velocity must be gone as well as
         // its motion.
         EXPECT_EQ(RB(o)->velocity(), Vector2());
       }},
      {"Constraints freeze the rotation", [] { return Floating({}, 180); },
       [](GameObject* o) {
         WriteField(RB(o), "Constraints", int32_t{kFreezeRotation});
         y0 = o->transform().rotation();
       },
       [](GameObject* o) { EXPECT_NEAR(o->transform().rotation(), y0, 0.5); }},
      {"Constraints freeze y", [] { return Falling(); },
       [](GameObject* o) {
         WriteField(RB(o), "Constraints", int32_t{kFreezePositionY});
         y0 = Y(o);
       },
       [](GameObject* o) { EXPECT_NEAR(Y(o), y0, 0.05); }},
  });
}

TEST_F(LiveFieldTest, ColliderFieldsWrittenAtRunTimeReshapeTheCollider) {
  // The floor's top is at y 0, so each expected height is the distance from the object's origin
  // down to the lowest point of its new shape. A radius of 1 or a height of 2 gives 1. An offset
  // of 1 puts the bottom of the unit box 0.5 above the origin, so the origin sinks to −0.5.
  Run({
      {"Circle radius", [] {
         Floor();
         GameObject* o = Body("Ball", {0, 0.5f});
         Circle(o, 0.5f);
         return o;
       },
       [](GameObject* o) { WriteField(o->GetComponent<CircleCollider2D>(), "Radius", 1.f); },
       [](GameObject* o) { EXPECT_NEAR(Y(o), 1, 0.03); }},
      {"Box size", [] { return RestingBox(); },
       [](GameObject* o) { WriteField(o->GetComponent<BoxCollider2D>(), "Size", Vector2(1, 2)); },
       [](GameObject* o) { EXPECT_NEAR(Y(o), 1, 0.03); }},
      {"Offset", [] { return RestingBox(); },
       [](GameObject* o) { WriteField(o->GetComponent<BoxCollider2D>(), "Offset", Vector2(0, 1)); },
       [](GameObject* o) { EXPECT_NEAR(Y(o), -0.5f, 0.03); }},
      {"IsTrigger lets it fall through", [] { return RestingBox(); },
       [](GameObject* o) { WriteField(o->GetComponent<BoxCollider2D>(), "IsTrigger", true); },
       [](GameObject* o) { EXPECT_LT(Y(o), -1); }},
      {"Polygon points", [] {
         Floor();
         GameObject* o = Body("Wedge", {0, 0});
         // The base starts level with the origin. The new points put it 0.5 lower, into the floor,
         // so the wedge must be pushed up until its origin is at 0.5.
         o->AddComponent<PolygonCollider2D>()->SetPoints({{-0.5f, 0}, {0.5f, 0}, {0, 1}});
         return o;
       },
       [](GameObject* o) {
         WriteField(o->GetComponent<PolygonCollider2D>(), "Points", std::vector<Vector2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 1}});
       },
       [](GameObject* o) { EXPECT_NEAR(Y(o), 0.5f, 0.03); }},
      // Points changed in place, as a list written element by element is.
      {"Edge points raised in place", [] { return BallOnGround<EdgeCollider2D>({{-20, 0}, {20, 0}}); },
       [](GameObject*) { RaiseGround<EdgeCollider2D>(0.3f); }, [](GameObject* o) { EXPECT_NEAR(Y(o), 0.8f, 0.03); }},
      {"Chain points raised in place", [] { return BallOnGround<ChainCollider2D>({{20, 0}, {0, 0}, {-20, 0}}); },
       [](GameObject*) { RaiseGround<ChainCollider2D>(0.3f); }, [](GameObject* o) { EXPECT_NEAR(Y(o), 0.8f, 0.03); }},
      {"Density with the mass from the colliders", [] {
         GameObject* o = Floating();
         // The mass follows the density only in this mode: an area of 1 times density 3 gives 3.
         RB(o)->UseAutoMass = true;
         o->GetComponent<BoxCollider2D>()->SetDensity(1);
         return o;
       },
       [](GameObject* o) { WriteField(o->GetComponent<BoxCollider2D>(), "Density", 3.f); },
       [](GameObject* o) { EXPECT_NEAR(RB(o)->mass(), 3, 1e-4); }},
  });
}

TEST_F(LiveFieldTest, FrictionFollowsTheMaterialFieldAndEditsOfTheMaterial) {
  // Written before the fresh engine starts, so that the material is there when it is loaded by
  // name.
  assets.Write("materials/ice.json", R"({"friction": 0})");
  FreshEngine(data.path(), assets.path());
  auto* ice = Engine::Get().resources().Load<PhysicsMaterial2D>("ice");
  ASSERT_NE(ice, nullptr);
  GameObject* o = RestingBox();
  RunSeconds(0.3);
  // Set after the box has settled, so that friction with the floor is the one thing that could
  // slow it.
  RB(o)->SetVelocity({3, 0});
  WriteField(o->GetComponent<BoxCollider2D>(), "Material", ice);
  RunSeconds(0.5);
  EXPECT_NEAR(RB(o)->velocity().x, 3, 0.01);  // frictionless: slides on
  EXPECT_FLOAT_EQ(o->GetComponent<BoxCollider2D>()->friction(), 0);
  // Only the shared material changes; the collider still holds the same pointer. The contact that
  // is already sliding has to pick up the new friction, or the box would keep its speed of 3.
  ice->friction = 2;  // the material edited while sliding
  RunSeconds(1);
  EXPECT_NEAR(RB(o)->velocity().x, 0, 0.01);
}

TEST_F(LiveFieldTest, JointFieldsWrittenAtRunTimeTakeEffect) {
  Run({
      {"Hinge motor speed and torque", [] { return PinnedWheel(90); },
       [](GameObject* o) { WriteField(o->GetComponent<HingeJoint2D>(), "Motor", JointMotor2D{-180, 1000}); },
       [](GameObject* o) { EXPECT_NEAR(o->GetComponent<HingeJoint2D>()->jointSpeed(), -180, 0.5); }},
      {"Hinge without torque lets the wheel coast", [] { return PinnedWheel(90); },
       [](GameObject* o) {
         // A motor without torque cannot act, however high its target: the wheel neither speeds up
         // to 900 nor is braked. Damping alone remains, which takes 90 to about 90·e⁻⁰·⁰⁵ ≈ 86 in
         // a second.
         WriteField(o->GetComponent<HingeJoint2D>(), "Motor", JointMotor2D{900, 0});
       },
       [](GameObject* o) { EXPECT_NEAR(o->GetComponent<HingeJoint2D>()->jointSpeed(), 86, 2); }},  // angular damping 0.05
      {"Hinge limits switched on hold the angle", [] { return PinnedWheel(90); },
       [](GameObject* o) {
         auto* h = o->GetComponent<HingeJoint2D>();
         // After 0.3 s at 90 degrees per second the joint stands near 27 degrees, inside the new
         // range. It therefore runs on to 45 and is held there against the motor.
         WriteField(h, "Limits", JointAngleLimits2D{-10, 45});
         WriteField(h, "UseLimits", true);
       },
       [](GameObject* o) { EXPECT_NEAR(o->GetComponent<HingeJoint2D>()->jointAngle(), 45, 1); }},
      {"Slider limits", [] { return SliderRig(); },
       [](GameObject* o) {
         // The part is already at about 0.3, beyond the new maximum, so the limit must draw it
         // back to 0.1 and not merely stop it.
         WriteField(SliderOf(o), "Limits", JointTranslationLimits2D{0, 0.1f});
         WriteField(SliderOf(o), "UseLimits", true);
       },
       [](GameObject* o) {
         EXPECT_NEAR(SliderOf(o)->jointTranslation(), 0.1f, 0.01);
         EXPECT_NEAR(o->transform().position().x, 0.1f, 0.01);
       }},
      {"Slider motor", [] { return SliderRig(); },
       [](GameObject* o) { WriteField(SliderOf(o), "Motor", JointMotor2D{-2, 1000}); },
       [](GameObject* o) { EXPECT_NEAR(SliderOf(o)->jointSpeed(), -2, 0.01); }},
      // The axis turns about the anchor: the part is drawn onto it and runs up.
      {"Slider angle", [] { return SliderRig(); }, [](GameObject* o) { WriteField(SliderOf(o), "Angle", 90.f); },
       [](GameObject* o) {
         EXPECT_NEAR(o->transform().position().x, 0, 0.01);
         // The motor's 1 unit per second now acts along y; the bound leaves room for the time
         // spent being drawn onto the new axis.
         EXPECT_GT(o->transform().position().y, 0.8f);
       }},
      {"Connected body", [] {
         GameObject* carrier = Body("Carrier", {-3, 0}, RigidbodyType2D::Kinematic);
         RB(carrier)->SetVelocity({1, 0});
         GameObject* load = Body("Load", {0, 0});
         Box(load, {0.5f, 0.5f});
         // Holds the load in place against gravity until the write, so it is still at x 0 when the
         // carrier takes over.
         load->AddComponent<FixedJoint2D>();  // to the world
         return load;
       },
       [](GameObject* o) { WriteField(o->GetComponent<FixedJoint2D>(), "ConnectedBody", Ref<Rigidbody2D>(RB(GameObject::FindPath("/Carrier")))); },
       [](GameObject* o) {
         EXPECT_TRUE(o->GetComponent<FixedJoint2D>()->isBuilt());
         // The weld takes the bodies as they stand, with the carrier near −2.7, so the load keeps
         // its distance and is not pulled over to the carrier.
         EXPECT_NEAR(o->transform().position().x, 1, 0.05);  // carried 1 unit in the second
       }},
      {"Weld frequency turns it into a spring", [] {
         GameObject* frame = Body("Frame", {0, 0}, RigidbodyType2D::Static);
         GameObject* beam = Body("Beam", {2, 0});
         Box(beam, {4, 0.2f});
         auto* weld = beam->AddComponent<FixedJoint2D>();
         weld->Anchor = {-2, 0};  // the beam's left end, at the frame
         weld->SetConnectedBody(RB(frame));
         return beam;
       },
       [](GameObject* o) {
         // Checked before the write, to show that the later sagging comes from the spring and not
         // from a weld that was loose all along.
         EXPECT_NEAR(o->transform().rotation(), 0, 0.5);  // rigid so far
         WriteField(o->GetComponent<FixedJoint2D>(), "Frequency", 0.5f);
         WriteField(o->GetComponent<FixedJoint2D>(), "DampingRatio", 0.2f);
       },
       [](GameObject* o) { EXPECT_LT(o->transform().rotation(), -5); }},
  });
}

TEST_F(LiveFieldTest, MovingAJointAnchorKeepsThePartsWhereTheyAre) {
  GameObject* frame = Body("Frame", {0, 0}, RigidbodyType2D::Static);
  GameObject* arm = Body("Arm", {0, -1});
  Box(arm, {0.2f, 2});
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->Anchor = {0, 1};  // the arm's top end, at the frame's origin: it hangs still
  hinge->SetConnectedBody(RB(frame));
  RunSeconds(0.5);
  // The pivot moved to the arm's centre: the connected anchor is taken again from where it is,
  // so the arm stays put and now turns about its centre.
  WriteField<Vector2>(hinge, "Anchor", {0, 0});
  RunSeconds(0.5);
  // Had the connected anchor stayed at the frame's origin, the joint would have pulled the arm's
  // centre up there, a move of one unit.
  EXPECT_NEAR(arm->transform().position().y, -1, 0.02);
  EXPECT_NEAR(hinge->ConnectedAnchor.x, 0, 1e-3);
  // The new pivot is the arm's centre at (0, −1), and the frame stands unrotated at the origin, so
  // the same numbers hold in the frame's own space.
  EXPECT_NEAR(hinge->ConnectedAnchor.y, -1, 0.02);
}

// --- forces, by stepping ----------------------------------------------------------------------

class ForceTest : public PhysicsFixture {
 protected:
  // A weightless disc of 2 kg and radius 0.5 (moment of inertia ½·m·r² = 0.25) pushed before
  // every step; returns the number of steps run.
  uint64_t PushDisc(std::function<void(Rigidbody2D&)> push, double seconds) {
    disc = Body("Disc", {0, 0});
    Circle(disc, 0.5f);
    RB(disc)->SetMass(2);
    RB(disc)->SetGravityScale(0);
    // With gravity and damping both off, the pushes alone change the velocity and the expected
    // values stay simple products.
    RB(disc)->SetDamping(0, 0);
    // A frame runs before the pusher is added and before counting starts, so that the disc is
    // already in the simulation and every counted step is a pushed one.
    RunFrames(1);
    disc->AddComponent<Pusher>()->push = std::move(push);
    const uint64_t before = PhysicsWorld::Get()->stepCount();
    RunSeconds(seconds);
    return PhysicsWorld::Get()->stepCount() - before;
  }
  // Turns counted steps into simulated time. Expected values use this and not the seconds asked
  // for, which need not be a whole number of steps.
  float T(uint64_t steps) const { return static_cast<float>(steps) * Engine::Get().fixedDeltaTime(); }
  GameObject* disc = nullptr;
};

TEST_F(ForceTest, ForceAtTheCentreAcceleratesByForceOverMass) {
  const float t = T(PushDisc([](Rigidbody2D& rb) { rb.AddForce({10, 0}); }, 1));
  // 10 N on 2 kg gives 5 units per second for each second.
  EXPECT_NEAR(RB(disc)->velocity().x, 5 * t, 1e-3);
  EXPECT_NEAR(RB(disc)->angularVelocity(), 0, 1e-3);
}

TEST_F(ForceTest, ForceAtAPointAlsoTurnsTheBody) {
  // Up at one unit right of the centre: a counter-clockwise torque of 1 N·m.
  const float t = T(PushDisc([](Rigidbody2D& rb) { rb.AddForceAtPosition({0, 1}, rb.worldCenterOfMass() + Vector2(1, 0)); }, 0.5));
  EXPECT_NEAR(RB(disc)->velocity().y, 0.5f * t, 1e-3);
  // A torque of 1 over an inertia of 0.25 is 4 rad/s², converted because bodies report their spin
  // in degrees.
  EXPECT_NEAR(RB(disc)->angularVelocity(), 4 * t * kRadToDeg, 0.05);
}

TEST_F(ForceTest, TorqueSpinsByTorqueOverInertiaInDegrees) {
  const float t = T(PushDisc([](Rigidbody2D& rb) { rb.AddTorque(-1); }, 0.5));
  EXPECT_NEAR(RB(disc)->angularVelocity(), -4 * t * kRadToDeg, 0.05);
  EXPECT_NEAR(RB(disc)->velocity().x, 0, 1e-4);
}

TEST_F(ForceTest, PointVelocityAddsTheSpinToTheCentresVelocity) {
  // Used only to set up the disc: the push does nothing and no time is asked for.
  PushDisc([](Rigidbody2D&) {}, 0);
  Rigidbody2D* rb = RB(disc);
  rb->SetVelocity({1, 2});
  rb->SetAngularVelocity(90);
  // Without gravity or damping a step leaves both velocities unchanged, so the values set above
  // still hold.
  RunFrames(1);
  const Vector2 c = rb->worldCenterOfMass();
  const float w = 90 * kDegToRad;  // rad/s
  struct Case {
    Vector2 offset, expected;
  };
  // The expected value is the centre's velocity plus (−w·y, w·x) for an offset (x, y). One unit
  // above the centre this gives (1 − w, 2), about (−0.57, 2); two units to the left it gives (1, 2
  // − 2w), about (1, −1.14).
  for (const Case& k : {Case{{0, 0}, {1, 2}}, Case{{0, 1}, {1 - w, 2}}, Case{{1, 0}, {1, 2 + w}}, Case{{-2, 0}, {1, 2 - 2 * w}}}) {
    const Vector2 v = rb->GetPointVelocity(c + k.offset);
    EXPECT_NEAR(v.x, k.expected.x, 1e-4);
    EXPECT_NEAR(v.y, k.expected.y, 1e-4);
  }
}

TEST_F(ForceTest, DampingSlowsEachStepByOneOverOnePlusStepTimesDamping) {
  const uint64_t steps = PushDisc(
      [](Rigidbody2D& rb) {
        // Starting inside the hook means that the first counted step is damped too, so the
        // exponent below is the full step count. Damping divides the speed and does not bring it
        // to exactly zero in this run, so the branch is taken once.
        if (rb.velocity() == Vector2()) {  // first step: set it going
          rb.SetVelocity({4, 0});
          rb.SetAngularVelocity(180);
          rb.SetDamping(2, 3);
        }
      },
      0.5);
  const double h = Engine::Get().fixedDeltaTime();
  // Each step divides the speed by 1 + h·damping. With a step of 0.02, for example, 25 steps would
  // leave 4 / 1.04²⁵ ≈ 1.5 and 180 / 1.06²⁵ ≈ 42.
  EXPECT_NEAR(RB(disc)->velocity().x, 4 / std::pow(1 + h * 2, steps), 1e-3);
  EXPECT_NEAR(RB(disc)->angularVelocity(), 180 / std::pow(1 + h * 3, steps), 0.05);
}

}  // namespace
}  // namespace hr::test
