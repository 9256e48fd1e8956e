#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace hr {

class Graphic;
class UiBatcher;

// One object of a canvas's tree as the draw and touch passes see it.
struct UiVisit {
  GameObject* object = nullptr;
  const RectTransform::Frame* frame = nullptr;
  float alpha = 1;               // product of the enclosing groups' alpha
  bool blocksRaycasts = true;    // every enclosing group lets touches stop here
  bool interactable = true;      // every enclosing group reacts to touches
  std::optional<Rect> clip;      // screen pixels, from enclosing scroll views
};

// A non-owning reference to a visitor callable (no allocation per walk).
class UiVisitFn {
 public:
  template <class F>
  UiVisitFn(F& f) : obj_(&f), call_([](void* o, const UiVisit& v) { (*static_cast<F*>(o))(v); }) {}  // NOLINT
  void operator()(const UiVisit& v) const { call_(obj_, v); }

 private:
  void* obj_;
  void (*call_)(void*, const UiVisit&);
};

// A touch's landing place on a canvas: the last-drawn raycast target under the point.
struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  bool interactable = true;
};

// A screen-space root: its tree is laid out in canvas units that scale with the window
// (reference resolution, blended between matching the width and the height so no aspect from
// 4:3 to 21:9 stretches anything), drawn over the world in sort order, topmost first for touches.
class Canvas : public Component, public ScreenLayer {
  HR_COMPONENT(Canvas)

 public:
  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;  // 0 = width decides the scale, 1 = height
  int32_t sortOrder = 0;

  Canvas();
  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;

  int SortOrder() const override { return sortOrder; }
  void DrawScreen(Graphics& g) override;
  // Lays the tree out and hands its triangles to `batch` (what DrawScreen does).
  void Submit(UiBatcher& batch);

  // Screen pixels per canvas unit for the current window.
  float scaleFactor() const;
  // The canvas's own frame: the whole screen in canvas units, centred on the screen.
  const RectTransform::Frame& frame();

  // Active objects in draw order (parent first), without nested canvases' trees.
  template <class F>
  void Visit(F&& fn) {
    VisitTree(&gameObject(), frame(), UiVisit{}, UiVisitFn(fn), true);
  }
  // The last-drawn raycast target under the screen point, if any.
  std::optional<UiHit> Raycast(Vector2 screen);
  // Draw calls the last DrawScreen made.
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  void VisitTree(GameObject* o, const RectTransform::Frame& parent, UiVisit state, UiVisitFn fn, bool isRoot);
  struct Target {
    Graphic* graphic;
    RectTransform* rect;
    std::optional<Rect> clip;
    bool interactable;
  };
  std::vector<Target> targets_;         // reused by Raycast
  std::unique_ptr<UiBatcher> batch_;    // reused by DrawScreen
  RectTransform::Frame frame_;
  Vector2 frameScreen_;
  float frameScale_ = 0;
  Graphics* layerOf_ = nullptr;  // where it is registered as a layer
  bool listed_ = false;
  int lastDrawCalls_ = 0;
};

}  // namespace hr
