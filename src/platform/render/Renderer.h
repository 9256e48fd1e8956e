#pragma once
#include "platform/render/WorldPass.h"
#include "platform/scene/Reflect.h"

namespace hr {

// Base of the components drawn in the world pass: joins the pass while active and enabled,
// drawn in ascending sortingOrder, equal orders in creation order.
class Renderer : public Component, public WorldDrawable {
  HR_COMPONENT(Renderer)

 public:
  int32_t sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;
  int DrawOrder() const override { return sortingOrder; }
  uint64_t DrawSerial() const override { return CreationSerial(); }
};

}  // namespace hr
