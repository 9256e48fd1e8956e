#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace hr {

class GameObject;

// What a pointer notification carries. Positions are screen pixels with the origin at the
// lower-left corner of the window and y up (the same axes as screen elements).
struct PointerEvent {
  int32_t pointerId = 0;        // mouse 0, each finger its own id, automation from 1000
  Vector2 position;             // now
  Vector2 delta;                // since this pointer's previous notification
  Vector2 pressPosition;        // where it went down
  GameObject* pressed = nullptr;    // the object that received the press (none once cancelled)
  GameObject* hovered = nullptr;    // topmost raycast target under the pointer now, if any
  GameObject* dragged = nullptr;    // the object receiving drags, if any
  bool dragging = false;        // a drag is running
  bool dragBegins = false;      // first OnDrag of this press
  bool dragEnds = false;        // OnPointerUp that ends a drag on an object other than the pressed one
};

}  // namespace hr
