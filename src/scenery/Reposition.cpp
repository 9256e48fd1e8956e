/*
 * Awake empties the record, and each OnEnable then either restores it or, while there is none and
 * the scene number is high enough, takes it. Parts and recorded values are matched by index, so
 * the part lists must keep their order once a record exists.
 */
#include "scenery/Reposition.h"

#include "platform/core/GameObject.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(Reposition, Component) {
  t.Field("RepositionList", &Reposition::RepositionList);
  t.Field("RerotationList", &Reposition::RerotationList);
  t.Field("PositionList", &Reposition::PositionList);
  t.Field("RotationList", &Reposition::RotationList);
  t.Field("IsStart", &Reposition::IsStart);
}

void Reposition::Awake() {
  // A record comes from a driving scene only, never from the layout.
  IsStart = false;
  PositionList.clear();
  RotationList.clear();
}

void Reposition::OnEnable() {
  if (IsStart) {
    Restore();
  } else if (GamePlay::SceneID >= SceneList::kRouteNumber) {
    Record();
  }
}

void Reposition::Record() {
  // An empty reference still gets a zero entry; skipping it would shift the later values onto the
  // wrong parts.
  for (const Ref<GameObject>& o : RepositionList) PositionList.push_back(o ? o->transform().localPosition() : Vector3{});
  for (const Ref<GameObject>& o : RerotationList) RotationList.push_back(o ? o->transform().localRotation() : 0.0f);
  IsStart = true;
}

void Reposition::Restore() {
  // The shorter list sets the bound, so parts added after the record are left where they are.
  for (size_t i = 0; i < RepositionList.size() && i < PositionList.size(); ++i)
    if (GameObject* o = RepositionList[i].get()) o->transform().SetLocalPosition(PositionList[i]);
  for (size_t i = 0; i < RerotationList.size() && i < RotationList.size(); ++i)
    if (GameObject* o = RerotationList[i].get()) o->transform().SetLocalRotation(RotationList[i]);
}

}  // namespace hr
