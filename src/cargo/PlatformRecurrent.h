#pragma once
#include <cstdint>
#include <vector>

#include "cargo/Platform.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace hr {

class BoxCollider2D;
class Collider2D;

// A bed area that takes loose items by scanning its box every 0.4 s instead of when they enter:
// an item lowered by a crane or hoist is still held as it enters and is taken once released. It
// gives its items PaltformID as their status; leaving works as for Platform.
class PlatformRecurrent : public Platform {
  HR_COMPONENT(PlatformRecurrent)

 public:
  static constexpr float kScanSeconds = 0.4f;

  int32_t PaltformID = 4;
  ContactFilter2D CheckFilter;
  Ref<BoxCollider2D> PlatformCollider;
  std::vector<Collider2D*> ColliderCollection;
  int32_t ColliderIndex = 0;
  int32_t ColliderCount = 0;
  float TriggerTime = 0;  // engine clock, s

 protected:
  int32_t HeldStatus() const override { return PaltformID; }
  bool TakesOnEnter() const override { return false; }
  void Start() override;
  void Update() override;

 private:
  void Scan();
};

}  // namespace hr
