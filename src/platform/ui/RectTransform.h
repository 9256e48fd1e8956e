#pragma once
#include <cstdint>

#include "platform/scene/Reflect.h"
#include "platform/core/Affine2.h"
#include "platform/ui/Rect.h"

namespace hr {

// Placement of a screen element inside its parent's rect. Lengths are canvas units (reference
// pixels); rotation and scale come from the object's Transform. The object's local position is
// kept in step: it reads as the pivot's offset from the parent's pivot, and setting it moves the
// element (anchoredPosition follows).
class RectTransform : public Component {
  HR_COMPONENT(RectTransform)

 public:
  // What a child lays itself out in: the parent's own rect (relative to its pivot) and the map
  // from those local units to screen pixels. `version` changes whenever either changes.
  struct Frame {
    Rect rect;
    Affine2 matrix;
    uint64_t version = 0;
    const void* owner = nullptr;
  };

  Vector2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent's rect
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};      // 0..1 of the own rect
  Vector2 anchoredPosition;       // pivot from the anchors' reference point
  Vector2 sizeDelta{100, 100};    // size beyond the anchors' span

  void Awake() override;

  // Current values, laid out again when anything they depend on changed.
  const Rect& rect() { return Resolve().rect; }
  const Affine2& screenMatrix() { return Resolve().matrix; }
  const Frame& Resolve();
  // Axis-aligned bounds on screen (pixels) and the centre of the rect on screen.
  Rect ScreenBounds();
  Vector2 ScreenCenter();
  bool ContainsScreenPoint(Vector2 screen);
  // Screen pixels to this element's local units (relative to its pivot).
  Vector2 ScreenToLocal(Vector2 screen);

  // Lays this element out in `parent`; cheap when nothing changed. Used by the canvas pass.
  const Frame& Layout(const Frame& parent);
  const Frame& frame() const { return frame_; }

  // A frame version never handed out before (versions are unique across all frames, so a
  // new parent at a dead one's address is never taken for it).
  static uint64_t NextVersion();
  // The frame an element under `o` lays itself out in (its nearest canvas or rect ancestor).
  static Frame ParentFrameOf(GameObject& o);
  // Called when game code set this object's transform.
  void TransformWasSet();

  // Children are clipped to this rect (a scroll view's viewport).
  void SetClipsChildren(bool clip) { clipsChildren_ = clip; }
  bool clipsChildren() const { return clipsChildren_; }

 private:
  struct Inputs {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float rotation = 0;
    Vector2 scale;
    uint64_t parentVersion = 0;
    const void* parent = nullptr;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs(const Frame& parent) const;
  Vector2 AnchorReference(const Rect& parentRect) const;

  Frame frame_;
  Inputs cached_;
  bool valid_ = false;
  bool synced_ = false;   // the transform's local position was written by the layout
  Vector2 syncedPosition_;
  bool clipsChildren_ = false;
};

}  // namespace hr
