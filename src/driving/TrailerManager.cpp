#include "driving/TrailerManager.h"

#include <string>

#include "driving/VehicleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/LoadWhenPresent.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(TrailerManager, Component) {
  t.Field("TrailerTransform", &TrailerManager::TrailerTransform);
  t.Field("IsStart", &TrailerManager::IsStart);
}

void TrailerManager::OnEnable() {
  if (IsStart) {
    if (GameObject* trailer = TrailerTransform.get()) Place(*trailer, false);
    return;
  }
  if (GamePlay::SceneID < SceneList::kRouteNumber || GamePlay::TrailerID <= 0) return;
  if (RunningRoutineCount() > 0) return;  // still waiting for the template: one trailer only
  // A truck that was not assembled into the holder (a lab rig hitching its own trailer) is left
  // as it is.
  GameObject* holder = VehicleManager::Holder();
  if (!holder) return;
  if (auto* marker = gameObject().GetComponent<SpriteRenderer>()) marker->SetEnabled(false);
  // Hiding the truck (the map) stops this wait; the next driving scene starts it again. A
  // missing template leaves it waiting: the truck drives without a trailer.
  StartRoutine(InstantiateWhenPresent("Trailer_" + std::to_string(GamePlay::TrailerID), holder,
                                      [this](GameObject& trailer) {
                                        TrailerTransform = &trailer;
                                        Place(trailer, true);
                                        IsStart = true;
                                      }));
}

void TrailerManager::Place(GameObject& trailer, bool couple) {
  trailer.transform().SetPositionAndRotation(transform().position(), transform().rotation());
  if (!couple) return;
  auto* hinge = trailer.GetComponent<HingeJoint2D>();
  GameObject* body = gameObject().parent();
  auto* truck = body ? body->GetComponent<Rigidbody2D>() : nullptr;
  if (!hinge || !truck) {
    Log::Error("TrailerManager: " + trailer.name() + (hinge ? " found no truck body above the coupling point"
                                                            : " has no hinge joint on its root"));
    return;
  }
  hinge->SetConnectedBody(truck);
}

}  // namespace hr
