/*
 * Takes loose cargo onto the bed by polling: Update throttles Scan, which queries the colliders
 * overlapping the box and hands loose items to the inherited Take.
 */
#include "cargo/PlatformRecurrent.h"

#include "cargo/Cargo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Throttle.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace hr {

HR_REGISTER_COMPONENT(PlatformRecurrent, Platform) {
  t.Field("PaltformID", &PlatformRecurrent::PaltformID);
  t.Field("CheckFilter", &PlatformRecurrent::CheckFilter);
}

void PlatformRecurrent::Start() {
  PlatformCollider = Ref<BoxCollider2D>(gameObject().GetComponent<BoxCollider2D>());
  ColliderCollection.reserve(Physics2D::kResultRoom);
}

void PlatformRecurrent::Update() {
  if (TriggerDue(TriggerTime, kScanSeconds)) Scan();
}

void PlatformRecurrent::Scan() {
  BoxCollider2D* area = PlatformCollider.get();
  // The reference is empty when the object has no box collider; scans then do nothing.
  if (!area) return;
  ColliderCount = Physics2D::OverlapCollider(*area, CheckFilter, ColliderCollection);
  for (ColliderIndex = 0; ColliderIndex < ColliderCount; ++ColliderIndex) {
    Cargo* item = ItemOf(*ColliderCollection[static_cast<size_t>(ColliderIndex)]);
    // An item with several colliders can turn up several times; the status test keeps Take to
    // loose ones.
    if (item && item->StatusID == Cargo::kLoose) Take(*item);
  }
}

}  // namespace hr
