/*
 * Registers a factory during static initialization, through which the engine creates this module.
 * Pointer samples pass from PointerInput through PollInput to the router, while canvases add and
 * remove themselves from a list kept in arrival order. The list holds plain pointers without
 * owning them, so a canvas must be removed before it is destroyed.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/PointerInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"

namespace hr {
namespace {
struct Registration {
  Registration() {
    Engine::RegisterModule([](Engine&) { return std::make_unique<UiSystem>(); });
  }
} registration;

constexpr Vector2 kFallbackScreen{1280, 720};  // when no drawing surface exists
}  // namespace

UiSystem::UiSystem() : router_(std::make_unique<PointerRouter>()), fonts_(std::make_unique<FontCache>()) {}
UiSystem::~UiSystem() = default;

// Needs an engine that has this module; ScreenSize does its own lookup so that it also works
// without one.
UiSystem& UiSystem::Get() { return *Engine::Get().FindModule<UiSystem>(); }

Vector2 UiSystem::ScreenSize() {
  UiSystem* ui = Engine::Get().FindModule<UiSystem>();
  // Both sides must be positive, so a zero in either one falls through to the drawing surface.
  if (ui && ui->overrideWidth_ > 0 && ui->overrideHeight_ > 0)
    return {static_cast<float>(ui->overrideWidth_), static_cast<float>(ui->overrideHeight_)};
  if (Graphics* g = Graphics::Get(); g && g->width() > 0 && g->height() > 0)
    return {static_cast<float>(g->width()), static_cast<float>(g->height())};
  return kFallbackScreen;
}

void UiSystem::OverrideScreenSize(int width, int height) {
  overrideWidth_ = width;
  overrideHeight_ = height;
}

void UiSystem::PollInput() {
  for (const PointerSample& s : PointerInput::Get().Take()) router_->Handle(s);
}

void UiSystem::OnTransformSet(GameObject& o) {
  if (RectTransform* rt = o.GetComponent<RectTransform>()) rt->TransformWasSet();
}

void UiSystem::OnApplicationPause(bool paused) {
  if (paused) router_->CancelAll();
}

void UiSystem::AddCanvas(Canvas* c) {
  // Adding a canvas again keeps its first place.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) { std::erase(canvases_, c); }

std::vector<Canvas*> UiSystem::CanvasesTopFirst() const {
  std::vector<Canvas*> out(canvases_.rbegin(), canvases_.rend());
  // The stable sort keeps the reversed order on ties: A(0), B(5), C(0) added in turn come out as
  // B, C, A.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder > b->sortOrder; });
  return out;
}

}  // namespace hr
