/*
 * Keeps the camera on the registered truck. Update copies the truck's x, eases TargetVector.y
 * towards its height and places the camera at TargetVector plus Difference. Start has to run
 * first, because it sets CameraTransform, without which Update does nothing.
 */
#include "driving/VehicleCamera.h"

#include <cmath>

#include "driving/Vehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(VehicleCamera, Component) {
  t.Field("Difference", &VehicleCamera::Difference);
  t.Field("CameraTransform", &VehicleCamera::CameraTransform);
  t.Field("TargetTransform", &VehicleCamera::TargetTransform);
  t.Field("TargetVector", &VehicleCamera::TargetVector);
  t.Field("IsStart", &VehicleCamera::IsStart);
}

float VehicleCamera::FollowY(float y, float targetY, float dt) {
  // Powers of the remaining gap make steps add up: one step of 1/30 s closes 1 - 0.98² = 3.96 %,
  // as much as two of 1/60 s towards the same height.
  const float share = 1 - std::pow(1 - kShare, dt * kReferenceRate);
  return y + (targetY - y) * share;
}

void VehicleCamera::OnEnable() {
  if (!IsStart) return;
  // A later enabling starts from the bare offset; the next frames pull the view onto the truck.
  transform().SetPosition(Difference);
  // The z from Start stays, so the camera's depth does not change.
  TargetVector.x = Difference.x;
  TargetVector.y = Difference.y;
}

void VehicleCamera::Start() {
  CameraTransform = &gameObject();
  FindTarget();
  if (GameObject* target = TargetTransform.get()) TargetVector = target->transform().position();
  IsStart = true;
}

void VehicleCamera::FindTarget() {
  if (auto* vehicle = GamePlay::GetObject<Vehicle>()) TargetTransform = &vehicle->gameObject();
}

void VehicleCamera::Update() {
  // Picks up a truck that was registered only after Start.
  if (!TargetTransform) FindTarget();
  GameObject* target = TargetTransform.get();
  GameObject* camera = CameraTransform.get();
  if (!target || !camera) return;
  const Vector3 p = target->transform().position();
  TargetVector.x = p.x;
  TargetVector.y = FollowY(TargetVector.y, p.y, Time::deltaTime());
  camera->transform().SetPosition(TargetVector + Difference);
}

}  // namespace hr
