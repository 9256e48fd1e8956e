/*
 * Lays out a canvas's object tree and uses one shared walk both to draw it and to find what a
 * touch hits. State passes by value from parent to child, so alpha, touch flags and clips gathered
 * in one branch never leak into a sibling. Drawing follows visit order, and Raycast searches the
 * same order backwards. Enabling registers the canvas with the UI system and, if present, the
 * graphics; disabling or destruction undoes both.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiLookup.h"
#include "platform/ui/UiSystem.h"

namespace hr {

HR_REGISTER_COMPONENT(Canvas, Component) {
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("sortOrder", &Canvas::sortOrder);
}

Canvas::Canvas() : batch_(std::make_unique<UiBatcher>(nullptr)) {}

Canvas::~Canvas() {
  // Covers destruction without a prior OnDisable, which would have cleared both markers and so
  // prevents a second removal.
  if (layerOf_) layerOf_->RemoveLayer(this);
  if (listed_)
    if (auto* ui = Engine::Get().FindModule<UiSystem>()) ui->RemoveCanvas(this);
}

void Canvas::OnEnable() {
  // Without graphics the canvas is still listed with the UI system, so only the layer registration
  // is skipped.
  if (Graphics* g = Graphics::Get()) {
    g->AddLayer(this);
    layerOf_ = g;
  }
  UiSystem::Get().AddCanvas(this);
  listed_ = true;
}

void Canvas::OnDisable() {
  if (layerOf_) layerOf_->RemoveLayer(this);
  layerOf_ = nullptr;
  UiSystem::Get().RemoveCanvas(this);
  listed_ = false;
}

float Canvas::scaleFactor() const {
  Vector2 s = UiSystem::ScreenSize();
  // A zero or negative reference side would break the division or the logarithm below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blend in log space so a window twice as wide and half as high keeps scale 1 at 0.5.
  float lw = std::log2(s.x / referenceResolution.x), lh = std::log2(s.y / referenceResolution.y);
  // With a 1280x720 reference and a 2560x720 window, lw is 1 and lh is 0; a match of 0.5 gives
  // 2^0.5, about 1.41.
  return std::exp2(Lerp(lw, lh, Clamp(matchWidthOrHeight, 0, 1)));
}

const RectTransform::Frame& Canvas::frame() {
  Vector2 s = UiSystem::ScreenSize();
  float k = scaleFactor();
  // Version 0 marks a frame never built. Otherwise a new version is issued only when the screen
  // size or the scale changes.
  if (frame_.version == 0 || s != frameScreen_ || k != frameScale_) {
    frameScreen_ = s;
    frameScale_ = k;
    float w = s.x / k, h = s.y / k;
    // A 2560x1440 screen at scale 2 gives a rect from (-640, -360) to (640, 360), with the origin
    // at the screen's centre.
    frame_.rect = Rect(-w * 0.5f, -h * 0.5f, w, h);
    frame_.matrix = Affine2::Translate(s * 0.5f) * Affine2::Scale({k, k});
    frame_.version = RectTransform::NextVersion();
    frame_.owner = this;
  }
  return frame_;
}

void Canvas::VisitTree(GameObject* o, const RectTransform::Frame& parent, UiVisit state, UiVisitFn fn,
                       bool isRoot) {
  if (!o->activeInHierarchy() || o->IsDestroyed()) return;
  if (!isRoot && FindUiComponent<Canvas>(*o)) return;  // a nested canvas is its own layer
  const RectTransform::Frame* f = &parent;
  // The root uses the canvas's own frame even if it has a RectTransform; other objects without one
  // pass their parent's frame on.
  RectTransform* rt = isRoot ? nullptr : FindUiComponent<RectTransform>(*o);
  if (rt) f = &rt->Layout(parent);
  ForEachUiComponent<CanvasGroup>(*o, [&](CanvasGroup* g) {
    if (!g->enabled()) return;
    state.alpha *= Clamp(g->alpha, 0, 1);
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    state.interactable = state.interactable && g->interactable;
  });
  state.object = o;
  state.frame = f;
  fn(state);
  // Done after the visit, so the clip applies to the children and not to the clipping object
  // itself. Nested clips can only shrink.
  if (rt && rt->clipsChildren()) {
    Rect bounds = rt->ScreenBounds();
    state.clip = state.clip ? state.clip->Intersect(bounds) : bounds;
  }
  for (size_t i = 0; i < o->childCount(); ++i) VisitTree(o->GetChild(i), *f, state, fn, false);
}

void Canvas::DrawScreen(Graphics& g) {
  batch_->Begin(&g);
  Submit(*batch_);
  // Read after Submit, whose Finish call ends the batch.
  lastDrawCalls_ = batch_->drawCalls();
}

void Canvas::Submit(UiBatcher& batch) {
  float k = scaleFactor();
  Visit([&](const UiVisit& v) {
    if (v.alpha <= 0) return;
    ForEachUiComponent<Graphic>(*v.object, [&](Graphic* gr) {
      if (!gr->enabled()) return;
      batch.SetClip(v.clip);
      UiDrawContext ctx{batch, *v.frame, v.alpha, k};
      gr->Draw(ctx);
    });
  });
  batch.Finish();
}

std::optional<UiHit> Canvas::Raycast(Vector2 screen) {
  std::vector<Target>& targets = targets_;
  targets.clear();
  Visit([&](const UiVisit& v) {
    if (!v.blocksRaycasts) return;
    ForEachUiComponent<Graphic>(*v.object, [&](Graphic* gr) {
      if (!gr->enabled() || !gr->raycastTarget) return;
      // A graphic without a RectTransform is drawn but cannot be hit.
      if (auto* rt = FindUiComponent<RectTransform>(*v.object)) targets.push_back({gr, rt, v.clip, v.interactable});
    });
  });
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    // A target scrolled out of its view must not take the touch, so the search goes on below it.
    if (it->clip && !it->clip->Contains(screen)) continue;
    if (it->graphic->HitTest(*it->rect, screen))
      return UiHit{it->graphic, &it->graphic->gameObject(), it->interactable};
  }
  return std::nullopt;
}

}  // namespace hr
