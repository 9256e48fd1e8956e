#pragma once
#include <cstddef>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace hr {

// Queries and settings of the physics world, for game code.
class Physics2D {
 public:
  // Room a caller reserves in a result list it keeps (when it starts), so its scans in play never
  // grow the list; more results still fit, at the cost of one growth.
  static constexpr size_t kResultRoom = 16;
  // Colliders overlapping `collider` that the filter admits (see Collider2D::Overlap).
  static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  // Every collider containing the point (triggers too) on the layers of the mask, oldest first.
  static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, int32_t layerMask = kAllLayers);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace hr
