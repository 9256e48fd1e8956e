/*
 * Turns anchors, pivot and size into a local rect and a matrix to screen pixels, working down from
 * the nearest canvas or rect ancestor. Resolve climbs the parents recursively and passes the
 * parent's frame to Layout, which recomputes only when its inputs differ from the cached ones.
 * Each recomputation takes a new version, which makes the children's cached inputs stale in turn.
 * Layout writes the position into the Transform, and TransformWasSet carries outside changes back
 * into anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiLookup.h"
#include "platform/ui/UiSystem.h"

namespace hr {

HR_REGISTER_COMPONENT(RectTransform, Component) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Awake() { Resolve(); }

uint64_t RectTransform::NextVersion() {
  static uint64_t last = 0;
  return ++last;
}

RectTransform::Frame RectTransform::ParentFrameOf(GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent()) {
    if (Canvas* c = FindUiComponent<Canvas>(*p)) return c->frame();
    if (RectTransform* rt = FindUiComponent<RectTransform>(*p)) return rt->Resolve();
  }
  // Outside any canvas: screen pixels, origin at the screen's centre.
  Frame f;
  Vector2 s = UiSystem::ScreenSize();
  f.rect = Rect(-s.x * 0.5f, -s.y * 0.5f, s.x, s.y);
  f.matrix = Affine2::Translate(s * 0.5f);
  // Built from the screen size, so a resize changes it and triggers a new layout: 1920 by 1080
  // gives 192001080. The owner stays null, which sets it apart from frames laid out by a
  // RectTransform.
  f.version = static_cast<uint64_t>(s.x) * 100000u + static_cast<uint64_t>(s.y);
  return f;
}

const RectTransform::Frame& RectTransform::Resolve() {
  // On a canvas object the canvas owns the frame, so anchors and size here are not used.
  if (Canvas* c = FindUiComponent<Canvas>(gameObject())) {
    frame_ = c->frame();
    return frame_;
  }
  return Layout(ParentFrameOf(gameObject()));
}

RectTransform::Inputs RectTransform::CurrentInputs(const Frame& parent) const {
  const Transform& t = gameObject().transform();
  Vector3 s = t.localScale();
  return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, t.localRotation(), {s.x, s.y},
          parent.version, parent.owner};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  Vector2 lo = pr.At(anchorMin), hi = pr.At(anchorMax);
  return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

const RectTransform::Frame& RectTransform::Layout(const Frame& parent) {
  Inputs in = CurrentInputs(parent);
  if (valid_ && in == cached_) return frame_;
  cached_ = in;
  valid_ = true;
  const Rect& pr = parent.rect;
  Vector2 lo = pr.At(anchorMin), hi = pr.At(anchorMax);
  // With a parent 200 wide, anchors 0 and 1 and sizeDelta.x -20 give a width of 180; with equal
  // anchors sizeDelta is the size itself.
  Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
  Vector2 pos = AnchorReference(pr) + anchoredPosition;
  // The pivot is the local origin, so rotation and scale turn about it: width 180 with pivot.x 0.5
  // starts at -90.
  frame_.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
  frame_.matrix = parent.matrix * Affine2::Translate(pos) * Affine2::Rotate(in.rotation) * Affine2::Scale(in.scale);
  frame_.version = NextVersion();
  frame_.owner = this;
  Transform& t = gameObject().transform();
  t.SetLocalPositionQuiet({pos.x, pos.y, t.localPosition().z});
  // Remembers what the layout wrote, so TransformWasSet can tell a real move from a change of
  // rotation or scale only.
  synced_ = true;
  syncedPosition_ = pos;
  return frame_;
}

void RectTransform::TransformWasSet() {
  if (FindUiComponent<Canvas>(gameObject())) return;
  Vector3 lp = gameObject().transform().localPosition();
  Vector2 p{lp.x, lp.y};
  // Only a rotation or scale was set: the next layout picks those up.
  if (synced_ ? p == syncedPosition_ : p == Vector2{}) return;
  // The inverse of the sum in Layout, so the next layout puts the element where the caller placed
  // it.
  anchoredPosition = p - AnchorReference(ParentFrameOf(gameObject()).rect);
}

Rect RectTransform::ScreenBounds() {
  const Frame& f = Resolve();
  const Rect& r = f.rect;
  // All four corners are mapped, because under rotation any of them can be the extreme one.
  Vector2 c[4] = {f.matrix.Apply(r.min()), f.matrix.Apply({r.x + r.width, r.y}), f.matrix.Apply(r.max()),
                  f.matrix.Apply({r.x, r.y + r.height})};
  Vector2 mn = c[0], mx = c[0];
  for (const Vector2& p : c) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return Rect::FromMinMax(mn, mx);
}

Vector2 RectTransform::ScreenCenter() {
  const Frame& f = Resolve();
  return f.matrix.Apply(f.rect.center());
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) { return Resolve().matrix.Inverse().Apply(screen); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
  const Frame& f = Resolve();
  // A zero scale collapses the element and its matrix has no inverse, so nothing can be inside it.
  if (f.matrix.Determinant() == 0) return false;
  return f.rect.Contains(f.matrix.Inverse().Apply(screen));
}

}  // namespace hr
