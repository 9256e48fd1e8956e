#include "platform/render/Renderer.h"

#include "platform/render/Graphics.h"

namespace hr {

HR_REGISTER_COMPONENT(Renderer, Component) { t.Field("sortingOrder", &Renderer::sortingOrder); }

void Renderer::OnEnable() {
  if (Graphics* g = Graphics::Get()) g->world().Add(this);
}

void Renderer::OnDisable() {
  // Current(): at engine teardown the drawing service may already be gone.
  if (Graphics* g = Graphics::Current()) g->world().Remove(this);
}

}  // namespace hr
