#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/render/PointerInput.h"
#include "platform/ui/PointerEvent.h"

namespace hr {

class Canvas;

// Turns raw pointer samples into the pointer notifications of components. Each pointer keeps
// its own state, so one finger can hold a pedal while another drags.
class PointerRouter {
 public:
  // Where a touch at a screen point lands: the topmost canvas's last-drawn raycast target.
  struct Hit {
    GameObject* object = nullptr;  // none when nothing is hit or the target does not react
    GameObject* blocker = nullptr; // what was hit, even when it does not react
    Canvas* canvas = nullptr;
  };
  static Hit Raycast(Vector2 screen);
  // The nearest object from `from` up its parents whose components handle the hook bit.
  static GameObject* FindHandler(GameObject* from, uint8_t hookBit);

  void Handle(const PointerSample& s);
  // Ends every held pointer as if cancelled (focus lost, scene change).
  void CancelAll();

  bool IsDown(int32_t pointerId) const;
  // The object a held pointer went down on (the raycast hit), if it still exists.
  GameObject* PressedObject(int32_t pointerId) const;

  // Mouse (pointer 0) hovers without being pressed; touches only exist while down.
  static bool IsMouse(int32_t pointerId) { return pointerId == 0; }

 private:
  struct State {
    bool down = false;
    bool dragging = false;
    bool clickEligible = false;
    Vector2 pressPosition, lastPosition;
    Ref<GameObject> pressHit, upTarget, clickTarget, dragTarget, hovered;
  };
  void Down(State& st, const PointerSample& s);
  void Move(State& st, const PointerSample& s);
  void Up(State& st, const PointerSample& s, bool cancelled);
  void Hover(State& st, GameObject* now, const PointerEvent& e);
  PointerEvent MakeEvent(const State& st, const PointerSample& s, GameObject* hovered) const;

  std::map<int32_t, State> states_;
  int depth_ = 0;
};

}  // namespace hr
