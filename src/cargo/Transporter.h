#pragma once
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"

namespace hr {

class Collider2D;
class Template;

// A dispenser (a hopper): while a truck bed is inside its area the start button shows; once
// started it drops one unit a second at its drop point, each turned 60 degrees further, until
// its count runs out, it is stopped, or the bed leaves. Its own AudioSource plays meanwhile.
class Transporter : public Component {
  HR_COMPONENT(Transporter)

 public:
  static constexpr float kDropSeconds = 1.0f;
  static constexpr float kTurnDegrees = 60.0f;

  Ref<GameObject> SpawnTransform;
  Ref<GameObject> LoaderButton;
  bool IsTransporter = false;
  float TriggerTime = 0;  // engine clock, s
  Template* CargoTransform = nullptr;
  int32_t CargoAmount = 0;

  // The start button's entry point: true starts dispensing, false stops it.
  void Load(bool _isTransporter);

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void Drop();
  void Sound(bool on);
};

}  // namespace hr
