// The self-propelled unit stepped on a floor: made by the loading yard's control, driven onto a
// low bed and off again, booked as cargo across the scenes, and the control without a unit.
#include "cargo/CargoSpecific.h"

#include <gtest/gtest.h>

#include <vector>

#include "cargo/CargoFixture.h"
#include "cargo/PlatformSpecific.h"
#include "cargo/SpecificControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/ParticleSystem.h"

namespace hr::test {
namespace {

class CargoSpecificTest : public CargoFixture {
 protected:
  static constexpr float kSpawnX = -4;

  void SetUp() override {
    CargoFixture::SetUp();
    assets.Write("audio/Hum.json",
                 R"({"length": 1, "loop": true, "layers": [{"osc": [{"wave": "sine"}], "hz": 110, "amp": {"sustain": 1}}]})");
    WriteUnit("5_cargo_2");
    GameData::SetValue("5_exn", 1);
    GameData::SetValue("5_imn", 0);
    GamePlay::CargoAmount = 1;
    Floor();
  }
  // A 400 kg machine on two motorised wheels with an engine hum, exhaust and a cab part that
  // has no body of its own (listed for repositioning).
  void WriteUnit(const std::string& name, const char* spawnY = "0.7") {
    const std::string wheel = R"({"name": "Wheel_%", "position": [X, -0.4], "components": [
        {"type": "Rigidbody2D", "Mass": 20}, {"type": "CircleCollider2D", "Radius": 0.25},
        {"type": "HingeJoint2D", "ConnectedBody": "..:Rigidbody2D", "Motor": {"MotorSpeed": 0, "MaxMotorTorque": 500}}]})";
    auto wheelAt = [&](int i, const char* x) {
      std::string w = wheel;
      w.replace(w.find('%'), 1, std::to_string(i));
      w.replace(w.find('X'), 1, x);
      return w;
    };
    assets.Write("templates/" + name + ".json", R"({"name": "Digger", "components": [
        {"type": "Rigidbody2D", "Mass": 400}, {"type": "BoxCollider2D", "Size": [1.6, 0.6]},
        {"type": "AudioSource", "clip": "Hum", "loop": true},
        {"type": "CargoSpecific", "SpeedRatio": 400, "SpawnPosition": [-4, )" + std::string(spawnY) + R"(, 0], "SmokeParticles": "Smoke:ParticleSystem",
         "MotorSound": ".:AudioSource", "WheelList": ["Wheel_0:HingeJoint2D", "Wheel_1:HingeJoint2D"],
         "WheelRb": ["Wheel_0:Rigidbody2D", "Wheel_1:Rigidbody2D"], "RepositionList": ["Cab"]}],
      "children": [)" + wheelAt(0, "-0.6") + ", " + wheelAt(1, "0.6") + R"(,
        {"name": "Cab", "position": [0.2, 0.5]},
        {"name": "Smoke", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})");
  }
  // The yard camera with the drive control, at (0, 5, -10).
  SpecificControl* Control() {
    GameObject* camera = GameObject::Create("Camera");
    camera->transform().SetPosition({0, 5, -10});
    return camera->AddComponent<SpecificControl>();
  }
  // A flat bed at floor level (deck top 0.1) from x 3 to 9, its area over it.
  GameObject* Bed() {
    truck = Body("Truck", {6, 0.05f}, RigidbodyType2D::Kinematic, holder);
    Box(truck, {6, 0.1f});
    GameObject* area = GameObject::Create("Bed", truck);
    area->transform().SetLocalPosition({0, 0.65f});
    Box(area, {6, 1.2f}, true);
    area->AddComponent<PlatformSpecific>();
    return truck;
  }
  CargoSpecific* Unit() const { return GamePlay::GetObject<CargoSpecific>(); }
  // Drives at `input` until `done` (at most 10 s), then stops.
  template <class Done>
  void Drive(SpecificControl* control, float input, Done done) {
    control->Motor(input);
    for (int i = 0; i < 600 && !done(*Unit()); ++i) RunFrames(1);
    control->Motor(0);
    RunSeconds(0.5);
  }
  static float X(const CargoSpecific& u) { return u.transform().position().x; }
  static void ExpectIdle(const CargoSpecific& u) {
    for (size_t i = 0; i < u.WheelRb.size(); ++i) {
      EXPECT_EQ(u.WheelRb[i]->constraints(), kFreezeRotation);
      EXPECT_FALSE(u.WheelList[i]->useMotor());
    }
    EXPECT_FLOAT_EQ(u.MotorSound->pitch, CargoSpecific::kIdlePitch);
    EXPECT_FALSE(u.SmokeParticles->isPlaying());
  }

  GameObject* truck = nullptr;
};

// The loading yard's control creates the unit at its spawn point under the holder, publishes
// it and follows it; the unit idles with locked wheels and drives at SpeedRatio × input.
TEST_F(CargoSpecificTest, TheLoadingYardMakesTheUnitAndDrivesIt) {
  Enter(3);
  SpecificControl* control = Control();
  RunFrames(1);
  CargoSpecific* unit = Unit();
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(control->IsStart);
  EXPECT_EQ(control->_cargoSpecific.get(), unit);
  EXPECT_EQ(unit->gameObject().parent(), holder);
  EXPECT_NEAR(X(*unit), kSpawnX, 1e-4);
  EXPECT_TRUE(unit->MotorSound->isPlaying());
  ExpectIdle(*unit);
  ASSERT_EQ(unit->PositionList.size(), 1u);

  control->Motor(1);
  RunSeconds(1.5);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(unit->WheelRb[i]->constraints(), kConstraintsNone);
    EXPECT_TRUE(unit->WheelList[i]->useMotor());
    EXPECT_FLOAT_EQ(unit->WheelList[i]->motor().MotorSpeed, 400);
    EXPECT_FLOAT_EQ(unit->WheelList[i]->motor().MaxMotorTorque, 500);
  }
  EXPECT_FLOAT_EQ(unit->MotorSound->pitch, CargoSpecific::kDrivePitch);
  EXPECT_TRUE(unit->SmokeParticles->isPlaying());
  EXPECT_GT(X(*unit), kSpawnX + 1) << "positive input drives toward +x";
  const Vector3 camera = control->transform().position();
  EXPECT_NEAR(camera.x, X(*unit), 1e-4);
  EXPECT_FLOAT_EQ(camera.z, -10);
  control->Motor(0);
  ExpectIdle(*unit);
}

// Locked wheels hold the unit on a 15° slope; the same unit with free wheels rolls down.
TEST_F(CargoSpecificTest, LockedWheelsHoldTheUnitOnASlope) {
  GameObject* slope = GameObject::Create("Slope");
  slope->transform().SetPositionAndRotation({-4, 0.4f, 0}, 15);
  Box(slope, {12, 0.2f});
  WriteUnit("5_cargo_2", "1.3");  // spawned over the slope
  Enter(3);
  Control();
  RunFrames(1);
  CargoSpecific* unit = Unit();
  RunSeconds(1);  // settles on the slope
  const float parked = X(*unit);
  RunSeconds(2);
  EXPECT_NEAR(X(*unit), parked, 0.05f);
  for (const Ref<Rigidbody2D>& w : unit->WheelRb) w->SetConstraints(kConstraintsNone);
  RunSeconds(2);
  EXPECT_LT(X(*unit), parked - 0.5f);
}

// Driven onto the bed the unit is taken on board (status 3, parented to the bed body) and its
// cab part snaps back; it stays on board while any of its colliders is inside, and driven off
// it is loose again under the holder.
TEST_F(CargoSpecificTest, DrivenOnTheBedItIsTakenAndDrivenOffItIsLetGo) {
  Bed();
  Enter(3);
  SpecificControl* control = Control();
  RunFrames(1);
  CargoSpecific* unit = Unit();
  GameObject* cab = unit->RepositionList[0].get();
  cab->transform().SetLocalPosition({0.2f, 0.9f});  // knocked out of place
  Drive(control, 1, [](const CargoSpecific& u) { return u.StatusID == Cargo::kOnPlatform; });
  EXPECT_EQ(unit->gameObject().parent(), truck);
  EXPECT_FLOAT_EQ(cab->transform().localPosition().y, 0.5f);
  Drive(control, 1, [](const CargoSpecific& u) { return X(u) > 6; });
  EXPECT_EQ(unit->StatusID, Cargo::kOnPlatform) << "wholly on board";
  cab->transform().SetLocalPosition({0.2f, 0.9f});
  Drive(control, -1, [](const CargoSpecific& u) { return u.StatusID != Cargo::kOnPlatform; });
  EXPECT_FLOAT_EQ(cab->transform().localPosition().y, 0.5f) << "snapped back as it left";
  EXPECT_LT(X(*unit), 3 + 0.8f + 0.3f) << "let go only once its last collider has left";
  EXPECT_EQ(unit->StatusID, Cargo::kLoose);
  EXPECT_EQ(unit->gameObject().parent(), holder);
}

// The whole trip: taken on board in the loading yard and counted out of it, silent on the road,
// found by the unloading yard's control (not made again), driven off, delivered and withdrawn.
TEST_F(CargoSpecificTest, AUnitDrivenOnBoardIsCarriedFoundAgainAndDelivered) {
  Bed();
  Enter(3);
  SpecificControl* control = Control();
  RunFrames(1);
  Ref<CargoSpecific> unit = Unit();
  Drive(control, 1, [](const CargoSpecific& u) { return X(u) > 6; });
  ToMap();
  ASSERT_TRUE(unit);
  EXPECT_EQ(GamePlay::CargoAmount, 0);
  EXPECT_TRUE(unit->IsExport);
  EXPECT_EQ(Unit(), unit.get()) << "still published";

  GameObject::Destroy(&control->gameObject());
  Enter(3);  // back at the loading yard with the unit on board: reused, not made again
  control = Control();
  RunFrames(1);
  EXPECT_EQ(control->_cargoSpecific.get(), unit.get());
  std::vector<CargoSpecific*> units;
  holder->GetComponentsInChildren(units);
  EXPECT_EQ(units.size(), 1u);
  ToMap();
  EXPECT_EQ(GamePlay::CargoAmount, 0) << "counted out once";

  GameObject* cab = unit->RepositionList[0].get();
  cab->transform().SetLocalPosition({0.2f, 0.9f});
  Enter(2);
  RunFrames(1);
  EXPECT_FALSE(unit->MotorSound->isPlaying()) << "silent on the road";
  EXPECT_FLOAT_EQ(cab->transform().localPosition().y, 0.5f) << "snapped back when switched on again";
  ToMap();

  GameObject::Destroy(&control->gameObject());
  Enter(4);
  control = Control();
  RunFrames(1);
  EXPECT_EQ(control->_cargoSpecific.get(), unit.get());
  EXPECT_TRUE(unit->MotorSound->isPlaying());
  Drive(control, -1, [](const CargoSpecific& u) { return X(u) < 0; });
  EXPECT_EQ(unit->StatusID, Cargo::kLoose);
  ToMap();
  EXPECT_FALSE(unit);
  EXPECT_EQ(Unit(), nullptr) << "withdrawn";
  EXPECT_EQ(GameData::GetValue("5_exn"), 0);
  EXPECT_EQ(GameData::GetValue("5_imn"), 1);
}

// Left loose in the loading yard, the unit goes with the yard and is made again, at its spawn
// point, on the next visit; the yard's count is unchanged.
TEST_F(CargoSpecificTest, AUnitLeftInTheLoadingYardIsMadeAgainNextVisit) {
  Enter(3);
  SpecificControl* control = Control();
  RunFrames(1);
  Ref<CargoSpecific> first = Unit();
  Drive(control, 1, [](const CargoSpecific& u) { return X(u) > kSpawnX + 1; });
  ToMap();
  EXPECT_FALSE(first);
  EXPECT_EQ(Unit(), nullptr);
  EXPECT_EQ(GamePlay::CargoAmount, 1);
  GameObject::Destroy(&control->gameObject());
  Enter(3);
  control = Control();
  RunFrames(1);
  ASSERT_NE(Unit(), nullptr);
  EXPECT_NEAR(X(*Unit()), kSpawnX, 1e-4);
}

// Without a published unit outside the loading yard, or while the template is missing, the
// control has nothing to follow: the camera stays and drive inputs do nothing.
TEST_F(CargoSpecificTest, WithoutAUnitTheCameraStaysAndDrivingDoesNothing) {
  for (int32_t scene : {4, 3}) {
    if (scene == 3) GameData::SetValue("5_tsk", 9);  // no template "5_cargo_9"
    Enter(scene);
    SpecificControl* control = Control();
    RunSeconds(1);
    control->Motor(1);
    RunFrames(2);
    EXPECT_FALSE(control->IsStart) << "scene " << scene;
    EXPECT_EQ(control->_cargoSpecific.get(), nullptr);
    const Vector3 at = control->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.y, 5);
    EXPECT_EQ(Unit(), nullptr);
    GameObject::Destroy(&control->gameObject());
  }
}

}  // namespace
}  // namespace hr::test
