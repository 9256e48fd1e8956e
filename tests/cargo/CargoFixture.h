#pragma once
// A published vehicle holder, scene moves, and a cargo template "5_cargo_<stage>": a 1-unit box with a picture.
#include <string>
#include <vector>

#include "cargo/Cargo.h"
#include "cargo/CargoTemplate.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr::test {

class CargoFixture : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    assets.Write("sprites/unit.json", R"({"size": [48, 48], "layers": [{"type": "rect", "rect": [0, 0, 48, 48], "fill": "#a07040"}]})");
    WriteTemplate("5_cargo_2");
    GameData::SetValue("5_tsk", 2);
    GamePlay::CategoryID = 5;
    holder = GameObject::Create("Holder");
    GamePlay::SetObject(holder);
  }
  void WriteTemplate(const std::string& name) {
    assets.Write("templates/" + name + ".json",
                 R"({"name": "Unit", "components": [{"type": "Rigidbody2D", "Mass": 50}, {"type": "BoxCollider2D", "Size": [1, 1]},
                     {"type": "Cargo"}, {"type": "SpriteRenderer", "sprite": "unit"}]})");
  }
  float UnitHeight() {
    const Template* t = Engine::Get().resources().Load<Template>("5_cargo_2");
    return t ? CargoTemplate::UnitHeight(*t) : 0;
  }
  // The units under the holder, in creation order.
  std::vector<GameObject*> Units() const {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < holder->childCount(); ++i)
      if (GameObject* c = holder->GetChild(i); c->GetComponent<Cargo>()) out.push_back(c);
    return out;
  }

  // Scene moves as GamePlay::LoadScene numbers them, the holder shown or hidden as the vehicle
  // manager does (hiding it for the map books the cargo).
  void Enter(int32_t scene) {
    GamePlay::SceneID = GamePlay::LastSceneID = scene;
    holder->SetActive(true);
  }
  void ToMap() {
    GamePlay::SceneID = 1;
    holder->SetActive(false);
    RunFrames(2);
  }

  GameObject* holder = nullptr;
};

}  // namespace hr::test
