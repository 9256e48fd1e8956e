// The forklift stepped in a small world: wheels driven by their motors, the fork carriage on its
// slider, welded to the mast while its control is released.
#include "cargo/ForkLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cargo/Cargo.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/scene/Resources.h"

namespace hr::test {
namespace {

class ForkLoaderTest : public PhysicsFixture {
 protected:
  static constexpr float kWheelRadius = 0.3f;
  static constexpr float kForkForce = 2000;  // N: lifts the carriage with a crate

  void SetUp() override {
    PhysicsFixture::SetUp();
    Floor();
    clip = static_cast<AudioClip*>(Engine::Get().resources().Add(
        AudioClip::kAssetKind, "Hum", std::make_unique<AudioClip>(std::vector<float>(4800, 0.1f))));
    // Chassis 2 x 0.4 at wheel height on two wheels; a mast (its own body, welded to the chassis)
    // at the front, and the carriage on the mast's slider, its axis pointing down so that a
    // positive speed moves the mast down against the carriage: the carriage rises.
    chassis = Body("Chassis", {0, kWheelRadius + 0.3f});
    RB(chassis)->SetMass(800);
    Box(chassis, {2, 0.4f});
    for (float x : {-0.7f, 0.7f}) wheels.push_back(Wheel(x));
    mast = Body("Mast", {1.2f, 1.5f}, RigidbodyType2D::Dynamic, chassis);
    RB(mast)->SetMass(100);
    Box(mast, {0.1f, 2.4f});
    mast->AddComponent<FixedJoint2D>()->ConnectedBody = RB(chassis);
    carriage = Body("Carriage", {1.5f, 0.5f}, RigidbodyType2D::Dynamic, mast);
    RB(carriage)->SetMass(30);
    Box(carriage, {0.5f, 0.08f});
    slider = carriage->AddComponent<SliderJoint2D>();
    slider->ConnectedBody = RB(mast);
    slider->Angle = -90;
    slider->UseMotor = true;
    slider->Motor = {0, kForkForce};
    loader = chassis->AddComponent<ForkLoader>();
    loader->WheelA = wheels[0];
    loader->WheelB = wheels[1];
    loader->ForkSlider = slider;
    loader->MotorSound = Speaker("MotorSound");
    loader->ForkSound = Speaker("ForkSound");
    RunSeconds(0.5);  // settles on its wheels
  }

  HingeJoint2D* Wheel(float x) {
    GameObject* w = Body("Wheel", {x, kWheelRadius}, RigidbodyType2D::Dynamic, chassis);
    RB(w)->SetMass(20);
    Circle(w, kWheelRadius);
    auto* hinge = w->AddComponent<HingeJoint2D>();
    hinge->ConnectedBody = RB(chassis);
    hinge->UseMotor = true;
    hinge->Motor = {0, 2000};
    return hinge;
  }
  AudioSource* Speaker(const char* name) {
    auto* source = GameObject::Create(name, chassis)->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    return source;
  }
  size_t Welds() const {
    std::vector<FixedJoint2D*> welds;
    carriage->GetComponents(welds);
    return welds.size();
  }
  float CarriageHeight() const { return carriage->transform().position().y - chassis->transform().position().y; }

  AudioClip* clip = nullptr;
  GameObject *chassis = nullptr, *mast = nullptr, *carriage = nullptr;
  std::vector<HingeJoint2D*> wheels;
  SliderJoint2D* slider = nullptr;
  ForkLoader* loader = nullptr;
};

// Each input drives the wheels at input × 140 deg/s (positive toward +x); the motor sound runs
// exactly while the input is not 0, and the fork never moves with the drive.
TEST_F(ForkLoaderTest, DriveTurnsBothWheelsInProportionAndSoundsWhileDriven) {
  struct Case {
    float input;
    float travelSign;
  } cases[] = {{1, 1}, {-0.5f, -1}, {2, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const float x0 = chassis->transform().position().x;
    loader->Motor(c.input);
    RunSeconds(1);
    for (HingeJoint2D* wheel : wheels) {
      EXPECT_EQ(wheel->motor().MotorSpeed, c.input * ForkLoader::kWheelSpeed);
      EXPECT_EQ(wheel->motor().MaxMotorTorque, 2000);
      // The chassis pitches a little as it speeds up: the joint speed is relative to it.
      EXPECT_NEAR(wheel->jointSpeed(), c.input * ForkLoader::kWheelSpeed, 10);
    }
    // Rolling: about the wheel's rim speed once up to speed.
    const float travel = chassis->transform().position().x - x0;
    if (c.travelSign == 0) EXPECT_NEAR(travel, 0, 0.05);
    else EXPECT_GT(travel * c.travelSign, 0.6f * std::fabs(c.input) * ForkLoader::kWheelSpeed * 0.01745f * kWheelRadius);
    EXPECT_EQ(loader->MotorSound->isPlaying(), c.input != 0);
    EXPECT_FALSE(loader->ForkSound->isPlaying());
    loader->Motor(0);
    RunSeconds(1);
  }
}

// The fork rises at input × 0.3 units/s and carries a crate up without touching its status;
// released, the carriage is welded to the mast and holds the crate although its motor's force
// alone could not.
TEST_F(ForkLoaderTest, ForkLiftsByContactAndReleasedItIsWeldedInPlace) {
  GameObject* crate = Body("Crate", {1.5f, 0.8f});
  RB(crate)->SetMass(60);
  Box(crate, {0.4f, 0.4f});
  auto* cargo = crate->AddComponent<Cargo>();
  RunSeconds(0.5);
  const float start = CarriageHeight();
  loader->Loader(0.5f);
  EXPECT_TRUE(loader->ForkSound->isPlaying());
  RunSeconds(1);
  EXPECT_NEAR(slider->motor().MotorSpeed, 0.15f, 1e-6);
  EXPECT_NEAR(CarriageHeight() - start, 0.15f, 0.03);
  EXPECT_NEAR(crate->transform().position().y - carriage->transform().position().y, 0.24f, 0.02);
  EXPECT_EQ(cargo->StatusID, 0);

  // Released: one weld; the crate's weight over the motor's holding force does not pull it down.
  slider->SetMotor({0, 200});  // 200 N against (30 + 60) kg of weight: only the weld holds
  loader->Loader(0);
  EXPECT_FALSE(loader->ForkSound->isPlaying());
  EXPECT_EQ(Welds(), 1u);
  const float held = CarriageHeight();
  RunSeconds(2);
  EXPECT_NEAR(CarriageHeight(), held, 0.01);
  EXPECT_EQ(cargo->StatusID, 0);

  // Moving again frees it: the weak motor now lets the load sink.
  loader->Loader(0.001f);
  RunFrames(1);
  EXPECT_EQ(Welds(), 0u);
  RunSeconds(1);
  EXPECT_LT(CarriageHeight(), held - 0.05f);
}

// Two releases in a row leave two welds; the next move removes both and the carriage runs.
TEST_F(ForkLoaderTest, EveryReleaseAddsAWeldAndTheNextMoveRemovesThemAll) {
  loader->Loader(0);
  loader->Loader(0);
  RunFrames(2);
  EXPECT_EQ(Welds(), 2u);
  loader->Loader(2);  // both welds go in the same call
  EXPECT_EQ(Welds(), 0u);
  const float start = CarriageHeight();
  RunSeconds(1);
  EXPECT_NEAR(CarriageHeight() - start, 0.6f, 0.05);
  loader->Loader(-2);
  RunSeconds(0.5);
  EXPECT_NEAR(CarriageHeight() - start, 0.3f, 0.05);
}

// A carriage with no body above it to weld to is left to its motor: no weld to the world.
TEST_F(ForkLoaderTest, ReleasingWithoutAMastBodyAddsNoWeld) {
  GameObject* loose = GameObject::Create("Loose");
  auto* free = Body("FreeCarriage", {5, 1}, RigidbodyType2D::Dynamic, loose)->AddComponent<SliderJoint2D>();
  loader->ForkSlider = free;
  loader->Loader(0);
  std::vector<FixedJoint2D*> welds;
  free->gameObject().GetComponents(welds);
  EXPECT_TRUE(welds.empty());
}

}  // namespace
}  // namespace hr::test
