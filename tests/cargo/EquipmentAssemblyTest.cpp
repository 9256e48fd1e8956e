// A loader arm on an assembled truck (the shipped "Vehicle" scene with its cab and operator
// panels), worked with a finger on the panels: the arm joins the manager when the truck first
// shows, the yard's stop signals and the cab's parking brake reach it, and leaving parking
// stops it and draws the outriggers in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cargo/VehicleManipulator.h"
#include "driving/VehicleManager.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Slider.h"
#include "support/Assembly.h"
#include "support/Touch.h"

namespace hr::test {
namespace {

// The fixture truck with a loader arm: a boom on the chassis, a jib on the boom with the hook at
// its end, two outrigger legs that may slide half a unit either way.
constexpr const char* kArm = R"({"name": "Loader", "position": [0.5, 0.4], "components": [
    {"type": "VehicleManipulator", "HingeA": "Boom:HingeJoint2D", "HingeB": "Boom/Jib:HingeJoint2D",
     "SliderA": "LegA:SliderJoint2D", "SliderB": "LegB:SliderJoint2D", "CouplerGO": "Boom/Jib/Hook"}],
   "children": [
    {"name": "Boom", "components": [{"type": "Rigidbody2D", "Mass": 30},
       {"type": "HingeJoint2D", "ConnectedBody": "../..:Rigidbody2D", "UseMotor": true, "Motor": {"MotorSpeed": 0, "MaxMotorTorque": 50000}}],
     "children": [{"name": "Jib", "position": [-1, 1], "components": [{"type": "Rigidbody2D", "Mass": 20},
       {"type": "HingeJoint2D", "ConnectedBody": "..:Rigidbody2D", "UseMotor": true, "Motor": {"MotorSpeed": 0, "MaxMotorTorque": 50000}}],
       "children": [{"name": "Hook", "position": [-1, 0]}]}]},
    {"name": "LegA", "position": [-1.2, -0.3], "components": [{"type": "Rigidbody2D", "Mass": 10},
       {"type": "SliderJoint2D", "ConnectedBody": "../..:Rigidbody2D", "Angle": 90, "UseMotor": true, "UseLimits": true,
        "Motor": {"MotorSpeed": -0.2, "MaxMotorTorque": 50000}, "Limits": {"Min": -0.5, "Max": 0.5}}]},
    {"name": "LegB", "position": [1.2, -0.3], "components": [{"type": "Rigidbody2D", "Mass": 10},
       {"type": "SliderJoint2D", "ConnectedBody": "../..:Rigidbody2D", "Angle": 90, "UseMotor": true, "UseLimits": true,
        "Motor": {"MotorSpeed": -0.2, "MaxMotorTorque": 50000}, "Limits": {"Min": -0.5, "Max": 0.5}}]}]},
  )";

class EquipmentAssemblyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Fresh();
    std::string truck;
    ASSERT_TRUE(ReadTextFile(rig.assets->path() + "/templates/Vehicle_0.json", truck));
    const size_t children = truck.find("\"children\": [");
    ASSERT_NE(children, std::string::npos);
    truck.insert(children + 13, kArm);
    rig.assets->Write("templates/Vehicle_0.json", truck);
    GamePlay::CategoryID = 2;  // a category worked from the cab
  }
  static size_t Welds(const HingeJoint2D& h) {
    std::vector<FixedJoint2D*> w;
    h.gameObject().GetComponents(w);
    return w.size();
  }
  // How far the leg slides in one second, units.
  static float Slide(const SliderJoint2D& leg) {
    const float before = leg.jointTranslation();
    RunSeconds(1);
    return leg.jointTranslation() - before;
  }

  Assembly rig;
};

TEST_F(EquipmentAssemblyTest, TheArmIsWorkedFromTheCabsPanelsWhileParked) {
  ASSERT_TRUE(rig.Assemble());
  rig.Enter("Route", 2);  // the truck's first showing: the arm starts and joins the manager
  auto* m = GamePlay::GetObject<VehicleManager>();
  auto* arm = m->VehicleGO->GetComponentInChildren<VehicleManipulator>();
  ASSERT_NE(arm, nullptr);
  for (GameObject* panel : {m->ControlA.get(), m->ControlB.get(), m->ControlC.get()}) EXPECT_TRUE(panel->activeSelf());

  rig.Enter("Map", 1);
  rig.Enter("Export_2", 3);  // stop signals through A and B; the cab shows parked
  EXPECT_EQ(Welds(*arm->HingeA), 1u);
  EXPECT_EQ(Welds(*arm->HingeB), 1u);
  EXPECT_GT(Slide(*arm->SliderA), 0.1f) << "parked: the outriggers go out";

  const std::string up = "/VehicleManager/Cab/Operator/ControlA/Up";
  ASSERT_TRUE(GameObject::FindPath("/VehicleManager/Cab/Operator")->activeInHierarchy());
  const Vector2 at = CentreOf(up);
  const float angle = arm->HingeA->jointAngle();
  Touch(PointerSample::Phase::Down, at);
  RunSeconds(1);
  EXPECT_NEAR(std::abs(arm->HingeA->jointAngle() - angle), 8, 1) << "8 degrees a second while held";
  EXPECT_EQ(Welds(*arm->HingeA), 0u);
  Touch(PointerSample::Phase::Up, at);
  EXPECT_EQ(Welds(*arm->HingeA), 1u) << "released: welded";

  Touch(PointerSample::Phase::Down, CentreOf("/VehicleManager/Cab/Operator/ControlB/Down"));
  EXPECT_EQ(Welds(*arm->HingeB), 0u);
  GameObject::FindPath("/VehicleManager/Cab/Dashboard/Selector")->GetComponent<Slider>()->SetValue(3);  // out of parking
  RunFrames(1);
  EXPECT_GE(Welds(*arm->HingeB), 1u) << "leaving parking stops the held joint";
  EXPECT_FALSE(GameObject::FindPath("/VehicleManager/Cab/Operator")->activeSelf());
  const float jib = arm->HingeB->jointAngle();
  RunSeconds(0.5);
  EXPECT_NEAR(arm->HingeB->jointAngle(), jib, 0.2f);
  EXPECT_LT(Slide(*arm->SliderA), -0.1f) << "out of parking: the outriggers come in";
}

}  // namespace
}  // namespace hr::test
