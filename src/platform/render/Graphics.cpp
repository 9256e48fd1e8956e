#include "platform/render/Graphics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/WorldPass.h"

namespace hr {
namespace {
// The live engine's drawing service; set and cleared by its own constructor and destructor.
Graphics* g_graphics = nullptr;
uint64_t g_instances = 0;
}  // namespace

Graphics::Graphics()
    : instanceId_(++g_instances), world_(std::make_unique<WorldPass>()), batcher_(std::make_unique<DrawBatcher>()) {
  g_graphics = this;
}

Graphics::~Graphics() {
  if (g_graphics == this) g_graphics = nullptr;
}

Graphics* Graphics::Get() {
  if (!g_graphics && !Engine::TearingDown()) Engine::Get();
  return g_graphics;
}

Graphics* Graphics::Current() { return g_graphics; }

void Graphics::AddLayer(ScreenLayer* layer) {
  if (layer && std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

void Graphics::RemoveLayer(ScreenLayer* layer) { std::erase(layers_, layer); }

void Graphics::DrawLayers() {
  // Sorted on a copy (kept for its capacity): layers_ stays in registration order, so equal
  // orders always draw in the order the layers were added, whatever orders they had before
  // (touches rely on it to find the topmost canvas). Insertion sort: stable, allocation-free,
  // and the handful of layers is nearly always sorted already. A layer may add or remove layers
  // while drawing; the removed ones are skipped.
  layerSnapshot_.assign(layers_.begin(), layers_.end());
  for (size_t i = 1; i < layerSnapshot_.size(); ++i) {
    ScreenLayer* l = layerSnapshot_[i];
    size_t j = i;
    for (; j > 0 && layerSnapshot_[j - 1]->SortOrder() > l->SortOrder(); --j) layerSnapshot_[j] = layerSnapshot_[j - 1];
    layerSnapshot_[j] = l;
  }
  for (ScreenLayer* l : layerSnapshot_) {
    if (std::find(layers_.begin(), layers_.end(), l) == layers_.end()) continue;
    l->DrawScreen(*this);
  }
  ClearClip();
}

void Graphics::DrawWorld() {
  Camera* cam = Camera::Main();
  if (!cam) return;
  batcher_->Begin(static_cast<float>(width()), static_cast<float>(height()));
  batcher_->SetView(cam->WorldToScreenMatrix());
  world_->Gather(*batcher_);
  batcher_->Submit(*this);
}

PointerInput& PointerInput::Get() { return Graphics::Get()->pointerInput(); }

}  // namespace hr
