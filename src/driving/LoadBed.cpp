/*
 * Fills a bed's box area with evenly spaced bodies that share its planned load.
 */
#include "driving/LoadBed.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace hr {

HR_REGISTER_COMPONENT(LoadBed, Component) {
  t.Field("PlannedLoad", &LoadBed::PlannedLoad);
  t.Op("LoadBoxes", &LoadBed::LoadBoxes);
}

std::vector<GameObject*> LoadBed::PlaceBoxes() {
  std::vector<GameObject*> boxes;
  const auto* area = gameObject().GetComponent<BoxCollider2D>();
  if (!area || !(PlannedLoad > 0)) return boxes;
  const float length = area->Size.x;
  // A bed 5 long gives 5 / 1.6 = 3.1, so 3 boxes in slots of 1.67, centred at -1.67, 0 and 1.67.
  const int count = std::max(1, static_cast<int>(length / 1.6f));  // about one box per 1.6 units
  const float slot = length / static_cast<float>(count);
  const float width = std::min(1.3f, slot - 0.15f);
  for (int i = 0; i < count; ++i) {
    // Half the box height plus 0.03 puts the box's underside just above the area's lower edge, so
    // it does not start out overlapping the deck.
    const Vector3 local{-length / 2 + slot * (static_cast<float>(i) + 0.5f), -area->Size.y / 2 + kBoxHeight / 2 + 0.03f, 0};
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPositionAndRotation(transform().TransformPoint(local), transform().rotation());
    box->AddComponent<Rigidbody2D>()->SetMass(PlannedLoad / static_cast<float>(count));
    box->AddComponent<BoxCollider2D>()->SetSize({width, kBoxHeight});
    boxes.push_back(box);
  }
  return boxes;
}

}  // namespace hr
