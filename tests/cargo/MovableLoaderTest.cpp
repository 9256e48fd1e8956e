// The gantry's two hoists and its grab, stepped in a small world: a fixed beam at height 6 with
// hook A over the left eye of a container on the floor, hook B over the right one.
#include "cargo/MovableLoader.h"

#include <gtest/gtest.h>

#include "cargo/CargoFixture.h"
#include "cargo/CouplerLamp.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace hr::test {
namespace {

class MovableLoaderTest : public CargoFixture {
 protected:
  static constexpr float kBeam = 6;
  static constexpr float kEye = 1.2f;      // eyes and hooks left and right of the middle
  static constexpr float kEyeRadius = 0.25f;

  void SetUp() override {
    CargoFixture::SetUp();
    assets.Write("audio/Clank.json", R"({"layers": [{"osc": [{"wave": "sine", "hz": 220}], "duration": 0.5}]})");
    Floor(20);
    frame = Body("Frame", {0, kBeam}, RigidbodyType2D::Kinematic);
    loader = frame->AddComponent<MovableLoader>();
    loader->LiftA = Hoist("A", -kEye, loader->CouplerA, loader->CableA);
    loader->LiftB = Hoist("B", kEye, loader->CouplerB, loader->CableB);
    GameObject* check = GameObject::Create("Check", loader->CouplerA.get());
    check->transform().SetLocalPosition({0, -0.5f + kEyeRadius});  // an eye's middle when the hook rests on a roof
    loader->CheckTransform = check;
    sound = frame->AddComponent<AudioSource>();
    sound->clip = Engine::Get().resources().Load<AudioClip>("Clank");
    loader->CouledSound = sound;
  }

  // A hook body 1.8 under the cable's top, on a slider to the frame that lengthens the cable as
  // its translation grows; its collider's bottom 0.5 below the cable's end.
  SliderJoint2D* Hoist(const std::string& name, float x, Ref<GameObject>& coupler, Ref<SpriteRenderer>& cable) {
    GameObject* top = GameObject::Create("Top" + name, frame);
    top->transform().SetLocalPosition({x, 0});
    auto* sprite = top->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Find("unit");
    sprite->drawMode = SpriteDrawMode::Tiled;
    sprite->size = {0.1f, 1};
    cable = sprite;
    GameObject* hook = Body("Hook" + name, {x, kBeam - MovableLoader::kSlack}, RigidbodyType2D::Dynamic, top);
    RB(hook)->SetMass(1);
    Box(hook, {0.5f, 0.3f})->SetOffset({0, -0.35f});
    coupler = hook;
    auto* slider = hook->AddComponent<SliderJoint2D>();
    slider->ConnectedBody = RB(frame);
    slider->Angle = 90;
    slider->UseMotor = true;
    slider->Motor = {0, 0};
    slider->UseLimits = true;
    slider->Limits = {0, 0};
    return slider;
  }

  // A 3 × 1.3 container of 3 kg on the floor under the hooks, its eyes tagged "Coupler".
  Cargo* Container(GameObject* parent) {
    GameObject* box = Body("Container", {0, 0.65f}, RigidbodyType2D::Dynamic, parent);
    RB(box)->SetMass(3);
    Box(box, {3, 1.3f});
    for (float x : {-kEye, kEye}) {
      GameObject* eye = GameObject::Create("Eye", box);
      eye->SetTag("Coupler");
      eye->transform().SetLocalPosition({x, 0.65f + kEyeRadius});
      auto* ring = Circle(eye, kEyeRadius);
      ring->SetTrigger(true);
      ring->SetDensity(0);
    }
    return box->AddComponent<Cargo>();
  }

  float Length(const Ref<GameObject>& coupler) const { return -coupler->transform().localPosition().y; }
  float Upper(const Ref<SliderJoint2D>& lift) const { return lift->limits().Max; }
  float HookY() const { return loader->CouplerA->transform().position().y; }

  GameObject* frame = nullptr;
  MovableLoader* loader = nullptr;
  AudioSource* sound = nullptr;
};

TEST_F(MovableLoaderTest, CheckedUpperOnlyLowersALaggingLimit) {
  struct Case {
    float upper, length, expected;
  };
  // Lengths 3.0: limit 1.2. A limit more than 0.1 above follows; within 0.1 or below it stays.
  for (const Case& c : {Case{4.4f, 3, 1.2f}, Case{1.35f, 3, 1.2f}, Case{1.25f, 3, 1.25f}, Case{0.5f, 3, 0.5f}})
    EXPECT_FLOAT_EQ(MovableLoader::CheckedUpper(c.upper, c.length), c.expected) << c.upper << " at " << c.length;
}

// Lowering reopens the limit to 4.4 with 80 N; releasing holds each hook where it is with no
// motor force; raising drives with 100 N and keeps the limit; the cable pictures follow.
TEST_F(MovableLoaderTest, LiftSetsForcesAndLimitsAndHoldsOnRelease) {
  RunFrames(1);
  loader->Lift(2.5f);
  EXPECT_TRUE(loader->isLift);
  for (auto* lift : {loader->LiftA.get(), loader->LiftB.get()}) {
    EXPECT_FLOAT_EQ(lift->limits().Max, 4.4f);
    EXPECT_FLOAT_EQ(lift->motor().MotorSpeed, 1.0f);
    EXPECT_FLOAT_EQ(lift->motor().MaxMotorTorque, 80);
  }
  RunSeconds(1);
  const float lowered = Length(loader->CouplerA);
  EXPECT_NEAR(lowered, 1.8f + 1.0f, 0.1f) << "a positive input pays the cable out at 0.4 × input";

  loader->Lift(0);
  EXPECT_FALSE(loader->isLift);
  for (auto [lift, coupler] : {std::pair{loader->LiftA, loader->CouplerA}, std::pair{loader->LiftB, loader->CouplerB}}) {
    EXPECT_FLOAT_EQ(lift->motor().MaxMotorTorque, 0);
    EXPECT_FLOAT_EQ(lift->motor().MotorSpeed, 1.0f) << "the speed stays";
    EXPECT_NEAR(Upper(lift), Length(coupler) - 1.8f, 1e-4f);
  }
  RunSeconds(2);
  EXPECT_NEAR(Length(loader->CouplerA), lowered, 0.03f) << "a released hook hangs on its limit";
  EXPECT_FLOAT_EQ(loader->CableA->size.y, Length(loader->CouplerA));
  EXPECT_FLOAT_EQ(loader->CableB->size.x, 0.1f) << "the width stays the scene's";

  const float held = Upper(loader->LiftA);
  loader->Lift(-2.5f);
  EXPECT_FLOAT_EQ(Upper(loader->LiftA), held);
  EXPECT_FLOAT_EQ(loader->LiftA->motor().MaxMotorTorque, 100);
  RunSeconds(1);
  EXPECT_NEAR(Length(loader->CouplerA), lowered - 1.0f, 0.1f);
}

// The scene's ForceScale turns both command forces into newtons; the release still takes all force
// off, and the speeds do not change.
TEST_F(MovableLoaderTest, ForceScaleScalesBothHoistForces) {
  loader->ForceScale = 250;
  struct Case {
    float input, force, speed;
  };
  for (const Case& c : {Case{2.5f, 80 * 250, 1.0f}, Case{-2.5f, 100 * 250, -1.0f}, Case{0, 0, -1.0f}}) {
    loader->Lift(c.input);
    for (auto* lift : {loader->LiftA.get(), loader->LiftB.get()}) {
      EXPECT_FLOAT_EQ(lift->motor().MaxMotorTorque, c.force) << c.input;
      EXPECT_FLOAT_EQ(lift->motor().MotorSpeed, c.speed) << c.input;
    }
  }
}

// Released hooks pushed up by a rising block: the limits follow within 0.4 s, so the hooks stay
// up when the block drops away; a limit left above the cable later is not raised either.
TEST_F(MovableLoaderTest, ShorteningCablePullsTheLimitUp) {
  RunFrames(1);
  loader->Lift(2.5f);
  RunSeconds(2);
  loader->Lift(0);
  RunFrames(2);
  const float before = Length(loader->CouplerA);
  GameObject* block = Body("Block", {-kEye, HookY() - 0.5f - 0.6f}, RigidbodyType2D::Kinematic);
  Box(block, {0.6f, 1.2f});
  RB(block)->SetVelocity({0, 1});
  RunSeconds(1);
  RB(block)->SetVelocity({0, 0});
  const float pushed = Length(loader->CouplerA);
  ASSERT_LT(pushed, before - 0.5f);
  RunSeconds(0.45);
  EXPECT_NEAR(loader->LimitA, pushed - 1.8f, 0.02f);
  EXPECT_NEAR(Upper(loader->LiftA), pushed - 1.8f, 0.02f);
  EXPECT_NEAR(Upper(loader->LiftB), Length(loader->CouplerB) - 1.8f, 0.02f) << "hook B was not pushed";
  GameObject::Destroy(block);
  RunSeconds(1.5);
  EXPECT_NEAR(Length(loader->CouplerA), pushed, 0.05f) << "the hook stays where it was pushed";
}

// Both hooks rest on the roof; the grab point is in eye A: coupling welds the container to hook
// A, holds it under the vehicle holder (it lay on a truck), and it rises with the hooks; the
// release sets it loose and it falls back.
TEST_F(MovableLoaderTest, CouplesAtAnEyeLiftsAndReleases) {
  GameObject* truck = Body("Truck", {0, 0}, RigidbodyType2D::Kinematic, holder);
  Ref<Cargo> item = Container(truck);
  Sprite on, off;  // the hook's signal lamp follows the coupling
  auto* lamp = GameObject::Create("Lamp")->AddComponent<CouplerLamp>();
  lamp->Loader = loader;
  lamp->LampRenderer = lamp->gameObject().AddComponent<SpriteRenderer>();
  lamp->LampOn = &on;
  lamp->LampOff = &off;
  RunFrames(1);
  EXPECT_EQ(lamp->LampRenderer->sprite, &off);
  loader->Lift(2.5f);
  RunSeconds(3);
  loader->Lift(0);
  EXPECT_NEAR(HookY() - 0.5f, 1.3f, 0.05f) << "the hook rests on the roof";
  loader->Coupler();
  ASSERT_TRUE(loader->IsCoupled);
  EXPECT_EQ(item->StatusID, Cargo::kYardHeld);
  EXPECT_EQ(item->gameObject().parent(), holder);
  EXPECT_TRUE(item->gameObject().GetComponent<FixedJoint2D>());
  EXPECT_EQ(loader->CargoList.size(), 1u);
  EXPECT_TRUE(sound->isPlaying());
  RunFrames(1);
  EXPECT_EQ(lamp->LampRenderer->sprite, &on);

  loader->Lift(-2.5f);
  RunSeconds(1.5);
  loader->Lift(0);
  RunSeconds(0.5);
  const float lifted = item->transform().position().y;
  EXPECT_GT(lifted, 0.65f + 1.2f);

  sound->Stop();
  loader->Coupler();
  EXPECT_FALSE(loader->IsCoupled);
  EXPECT_EQ(item->StatusID, Cargo::kLoose);
  EXPECT_TRUE(loader->CargoList.empty());
  EXPECT_TRUE(sound->isPlaying());
  RunSeconds(1.5);
  EXPECT_EQ(lamp->LampRenderer->sprite, &off);
  EXPECT_FALSE(item->gameObject().GetComponent<FixedJoint2D>());
  EXPECT_NEAR(item->transform().position().y, 0.65f, 0.05f) << "released, it falls to the floor";
}

// Hooks in the air, or over a tagged collider that belongs to no cargo item: nothing happens and
// nothing sounds.
TEST_F(MovableLoaderTest, NothingAtAnEmptyPoint) {
  GameObject* post = GameObject::Create("Post");
  post->transform().SetPosition({-kEye, 2.75f});
  GameObject* ring = GameObject::Create("Ring", post);
  ring->SetTag("Coupler");
  Circle(ring, 0.3f)->SetTrigger(true);
  RunFrames(1);
  loader->Coupler();
  EXPECT_FALSE(loader->IsCoupled);
  loader->Lift(2.5f);
  RunSeconds(1.2);
  loader->Lift(0);
  ASSERT_NEAR(loader->CheckTransform->transform().position().y, 2.75f, 0.2f);
  loader->Coupler();
  EXPECT_FALSE(loader->IsCoupled);
  EXPECT_TRUE(loader->CargoList.empty());
  EXPECT_FALSE(sound->isPlaying());
}

// A frame on two motorised wheels: a positive input rolls it toward +x, 0 stops it.
TEST_F(MovableLoaderTest, WheelsDriveTheFrame) {
  GameObject* cart = Body("Cart", {0, 1}, RigidbodyType2D::Dynamic);
  RB(cart)->SetMass(200);
  Box(cart, {3, 0.4f});
  auto* drive = cart->AddComponent<MovableLoader>();
  Ref<HingeJoint2D>* wheels[] = {&drive->WheelA, &drive->WheelB};
  for (int i = 0; i < 2; ++i) {
    GameObject* w = Body("Wheel", {i == 0 ? -1.2f : 1.2f, 0.5f}, RigidbodyType2D::Dynamic, cart);
    RB(w)->SetMass(20);
    Circle(w, 0.5f);
    auto* hinge = w->AddComponent<HingeJoint2D>();
    hinge->ConnectedBody = RB(cart);
    hinge->UseMotor = true;
    hinge->Motor = {0, 2000};
    *wheels[i] = hinge;
  }
  RunSeconds(0.5);
  drive->Wheel(2);
  EXPECT_FLOAT_EQ(drive->WheelA->motor().MotorSpeed, 120);
  EXPECT_FLOAT_EQ(drive->WheelB->motor().MotorSpeed, 120);
  RunSeconds(2);
  const float moved = cart->transform().position().x;
  EXPECT_GT(moved, 1.5f);  // 120 deg/s on radius 0.5: about 1.05 units/s
  drive->Wheel(0);
  RunSeconds(0.5);
  const float stopped = cart->transform().position().x;
  RunSeconds(1);
  EXPECT_NEAR(cart->transform().position().x, stopped, 0.02f);
}

}  // namespace
}  // namespace hr::test
