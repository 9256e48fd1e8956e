/*
 * Start fixes the camera reference and the starting point, then Update moves the event in world
 * space and tests its new position against the camera's current x, so a moving camera shifts the
 * point where it ends.
 */
#include "scenery/EventMotion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace hr {

HR_REGISTER_COMPONENT(EventMotion, Component) {
  t.Field("Speed", &EventMotion::Speed);
  t.Field("SpawnPosition", &EventMotion::SpawnPosition);
  t.Field("EventTransform", &EventMotion::EventTransform);
  t.Field("CameraTransform", &EventMotion::CameraTransform);
}

void EventMotion::Start() {
  EventTransform = &gameObject();
  // A camera reference that is already set is kept.
  if (!CameraTransform)
    if (Camera* cam = Camera::Main()) CameraTransform = &cam->gameObject();
  // Without a camera, SpawnPosition.x counts from world x 0.
  const float cx = CameraTransform ? CameraTransform->transform().position().x : 0;
  gameObject().transform().SetPosition({cx + SpawnPosition.x, SpawnPosition.y, SpawnPosition.z});
}

void EventMotion::Update() {
  Transform& t = gameObject().transform();
  const float dt = Time::deltaTime();
  // Only x and y turn with the object; z speed applies unrotated.
  const Vector2 along = Vector2(Speed.x, Speed.y).Rotated(t.rotation());
  Vector3 p = t.position();
  p.x += along.x * dt;
  p.y += along.y * dt;
  p.z += Speed.z * dt;
  t.SetPosition(p);
  // Without a camera nothing says when the view has been crossed: the event stays.
  if (GameObject* cam = CameraTransform.get())
    if (Passed(cam->transform().position().x, p.x, SpawnPosition.x)) GameObject::Destroy(&gameObject());
}

}  // namespace hr
