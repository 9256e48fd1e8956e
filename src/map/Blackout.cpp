#include "map/Blackout.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/Scenery.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(Blackout, Component) {
  t.Field("BlackoutRenderer", &Blackout::BlackoutRenderer);
  t.Field("IsCallback", &Blackout::IsCallback);
}

void Blackout::Awake() {
  // Nothing is subscribed before the first enabling, whatever a layout wrote.
  IsCallback = false;
}

void Blackout::OnEnable() {
  if (!IsCallback) {
    event_ = GamePlay::BlackoutEvent.Listen(*this, [this] { Paint(); });
    IsCallback = true;
  }
  if (!BlackoutRenderer.get()) BlackoutRenderer = gameObject().GetComponent<SpriteRenderer>();
  if (SpriteRenderer* r = BlackoutRenderer.get()) r->SetEnabled(GamePlay::SceneID == SceneList::kRouteNumber);
  Paint();
}

void Blackout::OnDisable() {
  if (!IsCallback) return;
  event_.Reset();
  IsCallback = false;
}

void Blackout::Paint() {
  // A backdrop's window follows its backdrop's fade as well as the night.
  const Scenery* backdrop = gameObject().GetComponentInParent<Scenery>();
  if (SpriteRenderer* r = BlackoutRenderer.get()) r->color = backdrop ? backdrop->LitTint() : ToColor(GamePlay::BlackoutColor);
}

}  // namespace hr
