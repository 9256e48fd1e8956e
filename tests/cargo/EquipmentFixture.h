#pragma once
// A truck fitted with equipment, built in code: the vehicle manager with its operator panels and
// slots, a kinematic truck (deck top at y 1.1) carrying a Vehicle for its brake notice, and
// builders for powered hinges, outrigger sliders and hooked items.
#include <vector>

#include "cargo/Cargo.h"
#include "cargo/CargoFixture.h"
#include "driving/Vehicle.h"
#include "driving/VehicleManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"

namespace hr::test {

class EquipmentFixture : public CargoFixture {
 protected:
  static constexpr float kTorque = 100000;  // N·m (N for sliders): motors reach their speed at once

  void SetUp() override {
    CargoFixture::SetUp();
    assets.Write("audio/Hum.json",
                 R"({"length": 1, "loop": true, "layers": [{"osc": [{"wave": "sine"}], "hz": 220, "amp": {"sustain": 1}}]})");
    GamePlay::RemoveObject<GameObject>(nullptr);  // the manager publishes the holder itself
    GameObject* root = GameObject::Create("Manager");
    root->SetActive(false);
    manager = root->AddComponent<VehicleManager>();
    manager->VehicleGO = holder;
    for (Ref<GameObject>* panel : {&manager->ControlA, &manager->ControlB, &manager->ControlC}) {
      GameObject* p = GameObject::Create("Panel", root);
      p->SetActive(false);
      *panel = p;
    }
    root->SetActive(true);
    truck = Body("Truck", {0, 1}, RigidbodyType2D::Kinematic, holder);
    Box(truck, {7, 0.2f});
    vehicle = truck->AddComponent<Vehicle>();
    vehicle->IsStart = true;  // set up already: no upgrades to apply
    vehicle->StartPosition = {0, 1, 0};
    GamePlay::SetObject<Vehicle>(vehicle);
    Enter(3);
  }

  // A 100 kg part at `at` on a powered hinge at its origin, connected to `parent`'s body.
  HingeJoint2D* Hinge(const char* name, GameObject* parent, Vector2 at) {
    GameObject* part = Body(name, at, RigidbodyType2D::Dynamic, parent);
    RB(part)->SetMass(100);
    auto* h = part->AddComponent<HingeJoint2D>();
    h->ConnectedBody = parent->GetComponentInParent<Rigidbody2D>();
    h->UseMotor = true;
    h->Motor = {0, kTorque};
    return h;
  }
  // An outrigger leg at `at` sliding up and down on the truck within ±2 units.
  SliderJoint2D* Leg(Vector2 at) {
    GameObject* leg = Body("Leg", at, RigidbodyType2D::Dynamic, truck);
    RB(leg)->SetMass(10);
    auto* s = leg->AddComponent<SliderJoint2D>();
    s->ConnectedBody = RB(truck);
    s->Angle = 90;
    s->UseMotor = true;
    s->Motor = {0, kTorque};
    s->UseLimits = true;
    s->Limits = {-2, 2};
    return s;
  }
  // A looping hum on its own object, for the equipment's sounds.
  AudioSource* Sound() {
    auto* s = GameObject::Create("Sound", truck)->AddComponent<AudioSource>();
    s->clip = Engine::Get().resources().Load<AudioClip>("Hum");
    s->loop = true;
    return s;
  }
  // A skip (1.2 × 0.8, 300 kg) resting with its base at `base`, its lifting eye (a trigger
  // circle tagged "Coupler") on top.
  Cargo* Skip(Vector2 base) {
    GameObject* skip = Body("Skip", {base.x, base.y + 0.4f}, RigidbodyType2D::Dynamic, holder);
    RB(skip)->SetMass(300);
    Box(skip, {1.2f, 0.8f});
    GameObject* eye = GameObject::Create("Eye", skip);
    eye->SetTag("Coupler");
    eye->transform().SetLocalPosition({0, 0.5f});
    Circle(eye, 0.15f)->SetTrigger(true);
    return skip->AddComponent<Cargo>();
  }
  // Mean speeds of the joints over about half a second after a settling tenth, from their angles
  // (translations for sliders) over the physics steps taken: degrees (units) per second.
  template <class Joint>
  static std::vector<float> MeanSpeeds(const std::vector<Joint*>& joints) {
    RunSeconds(0.1);
    std::vector<float> speeds;
    for (Joint* j : joints) speeds.push_back(Reading(*j));
    const uint64_t before = PhysicsWorld::Get()->stepCount();
    RunSeconds(0.5);
    const float seconds = static_cast<float>(PhysicsWorld::Get()->stepCount() - before) * Engine::Get().fixedDeltaTime();
    for (size_t i = 0; i < joints.size(); ++i) speeds[i] = (Reading(*joints[i]) - speeds[i]) / seconds;
    return speeds;
  }
  static float Reading(const HingeJoint2D& h) { return h.jointAngle(); }
  static float Reading(const SliderJoint2D& s) { return s.jointTranslation(); }
  static std::vector<FixedJoint2D*> Welds(const GameObject& o) {
    std::vector<FixedJoint2D*> out;
    o.GetComponents(out);
    return out;
  }
  static Rigidbody2D* WeldedTo(const GameObject& o) {
    auto w = Welds(o);
    return w.size() == 1 ? w[0]->connectedBody() : nullptr;
  }

  VehicleManager* manager = nullptr;
  GameObject* truck = nullptr;
  Vehicle* vehicle = nullptr;
};

}  // namespace hr::test
