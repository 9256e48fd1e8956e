/*
 * Dispenses cargo units on a timer while a bed stands in the trigger area. The trigger handlers
 * show and hide the start button, Load switches dispensing and its sound together, and Update
 * paces Drop while IsTransporter is set. The amount is copied from GamePlay once at Start, and
 * Drop counts down that copy.
 */
#include "cargo/Transporter.h"

#include "cargo/CargoTemplate.h"
#include "cargo/Platform.h"
#include "driving/VehicleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Throttle.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(Transporter, Component) {
  t.Field("SpawnTransform", &Transporter::SpawnTransform);
  t.Field("LoaderButton", &Transporter::LoaderButton);
  t.Field("IsTransporter", &Transporter::IsTransporter);
  t.Field("CargoAmount", &Transporter::CargoAmount);
  t.Op("Load", &Transporter::Load);
}

void Transporter::Start() {
  CargoAmount = GamePlay::CargoAmount;
  CargoTransform = Engine::Get().resources().Load<Template>(CargoTemplate::Name());
}

void Transporter::Load(bool _isTransporter) {
  IsTransporter = _isTransporter;
  // The due time is set one interval ahead: started at clock 12, it becomes 13.
  if (_isTransporter) TriggerTime = Engine::Get().clock() + kDropSeconds;
  Sound(_isTransporter);
}

void Transporter::Update() {
  if (IsTransporter && TriggerDue(TriggerTime, kDropSeconds)) Drop();
}

void Transporter::Drop() {
  // Tested before counting down, so with CargoAmount 2 two calls count and the third stops the
  // dispenser and its sound.
  if (CargoAmount == 0) {
    Load(false);
    return;
  }
  --CargoAmount;
  GameObject* spot = SpawnTransform.get();
  if (!spot) return;
  Transform& at = spot->transform();
  // The drop point itself is turned, so the angle builds up: from 0, successive units get 60, 120
  // and 180 degrees.
  at.SetRotation(at.rotation() + kTurnDegrees);
  if (!CargoTransform) return;  // a missing template drops nothing
  GameObject* unit = CargoTransform->Instantiate(VehicleManager::Holder());
  unit->transform().SetPositionAndRotation(at.position(), at.rotation());
}

void Transporter::Sound(bool on) {
  auto* source = gameObject().GetComponent<AudioSource>();
  if (!source) return;
  if (on) source->Play();
  else source->Stop();
}

void Transporter::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().GetComponent<Platform>()) return;
  if (GameObject* button = LoaderButton.get()) button->SetActive(true);
}

void Transporter::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject().GetComponent<Platform>()) return;
  // Stopping goes through Load so that the sound ends as well.
  if (IsTransporter) Load(false);
  if (GameObject* button = LoaderButton.get()) button->SetActive(false);
}

}  // namespace hr
