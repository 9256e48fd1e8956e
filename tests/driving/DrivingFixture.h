#pragma once
// A small truck built in code on a floor, with its drivetrain, four wheels (two rear) and,
// when asked, the shared ground effects.
#include <cmath>
#include <string>
#include <vector>

#include "driving/ParticlesManager.h"
#include "driving/Vehicle.h"
#include "driving/VehicleWheel.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr::test {

class DrivingFixture : public PhysicsFixture {
 protected:
  static constexpr float kRadius = 0.5f;
  static constexpr int32_t kVehicleId = 3;

  void SetUp() override {
    PhysicsFixture::SetUp();
    for (int i = 0; i < 3; ++i) assets.Write("materials/Grip" + std::to_string(i) + ".json", R"({"friction": 0.9})");
    GamePlay::VehicleID = kVehicleId;
  }

  // The truck under a hidden holder, its root at `at` turned by `degrees`; shown by Show().
  Vehicle* BuildTruck(Vector2 at = {-10, 1}, float degrees = 0) {
    holder = GameObject::Create("Holder");
    holder->SetActive(false);
    truck = Body("Truck", at, RigidbodyType2D::Dynamic, holder);
    truck->transform().SetRotation(degrees);
    RB(truck)->SetMass(250);
    Box(truck, {3.4f, 0.5f});
    vehicle = truck->AddComponent<Vehicle>();
    vehicle->MotorPower = 600;
    vehicle->BrakePower = 2000;
    vehicle->StartPosition = {at.x, at.y, 0};
    for (int i = 0; i < 3; ++i)
      vehicle->WheelPhysic.push_back(Engine::Get().resources().Load<PhysicsMaterial2D>("Grip" + std::to_string(i)));
    for (auto [x, front] : {std::pair{-1.2f, false}, {-0.4f, false}, {0.4f, true}, {1.2f, true}}) {
      VehicleWheel* w = Wheel(truck, {x, -0.5f}, front);
      vehicle->WheelList.push_back(w);
      for (auto* list : {&vehicle->WheelA, &vehicle->WheelB, &vehicle->WheelC}) list->push_back(&PictureFor(*list));
    }
    return vehicle;
  }

  VehicleWheel* Wheel(GameObject* body, Vector2 local, bool front) {
    GameObject* w = Body(front ? "FrontWheel" : "RearWheel", {}, RigidbodyType2D::Dynamic, body);
    w->transform().SetLocalPosition(local);
    RB(w)->SetMass(20);
    Circle(w, kRadius);
    auto* h = w->AddComponent<HingeJoint2D>();
    h->ConnectedBody = RB(body);
    h->UseMotor = true;
    h->Motor = {0, 1};
    w->AddComponent<SpriteRenderer>();
    auto* vw = w->AddComponent<VehicleWheel>();
    vw->IsFront = front;
    return vw;
  }

  // Scene number, then the holder shown (enables the truck).
  void Show(int32_t sceneId = 2) {
    GamePlay::SceneID = sceneId;
    holder->SetActive(true);
  }
  void Hide() { holder->SetActive(false); }

  // Ground effects: one smoke and four mud emitters that never emit by themselves.
  ParticlesManager* Particles() {
    GameObject* root = GameObject::Create("Particles");
    auto* m = root->AddComponent<ParticlesManager>();
    m->SmokeParticles = Emitter(root, "Smoke");
    for (int i = 0; i < 4; ++i) m->MudParticles.push_back(Emitter(root, "Mud" + std::to_string(i)));
    return m;
  }
  static ParticleSystem* Emitter(GameObject* parent, const std::string& name) {
    auto* p = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->lifetimeMin = p->lifetimeMax = 100;
    return p;
  }
  // Particles alive: smoke, then mud 0 to 3.
  static std::vector<size_t> Counts(const ParticlesManager& m) {
    std::vector<size_t> n{m.SmokeParticles->particleCount()};
    for (const auto& mud : m.MudParticles) n.push_back(mud->particleCount());
    return n;
  }

  static bool Finite(const JointMotor2D& m) { return !std::isnan(m.MotorSpeed) && !std::isnan(m.MaxMotorTorque); }
  HingeJoint2D* Hinge(size_t i) const { return vehicle->WheelList[i]->gameObject().GetComponent<HingeJoint2D>(); }
  Rigidbody2D* WheelBody(size_t i) const { return vehicle->WheelList[i]->gameObject().GetComponent<Rigidbody2D>(); }
  float X() const { return truck->transform().position().x; }

  GameObject *holder = nullptr, *truck = nullptr;
  Vehicle* vehicle = nullptr;

 private:
  // A distinct picture per list, so a test can tell which list a wheel was given.
  Sprite& PictureFor(const std::vector<Sprite*>& list) {
    const size_t which = &list == &vehicle->WheelA ? 0 : &list == &vehicle->WheelB ? 1 : 2;
    return pictures_[which];
  }
  Sprite pictures_[3];
};

}  // namespace hr::test
