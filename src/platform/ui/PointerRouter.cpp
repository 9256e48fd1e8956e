/*
 * Routes each sample to the per-pointer state in states_ and then to Down, Move or Up, which
 * raycast the canvases and send events to components. Down fixes the receivers of the release,
 * click and drag for the whole press, so later samples reach them wherever the pointer has gone.
 * Hover is updated on the way and compares parent chains to decide who is entered or left.
 * Handlers can destroy objects or call back into the router, so targets are held as Ref and looked
 * up again before use.
 */
#include "platform/ui/PointerRouter.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace hr {
namespace {

// A press that has moved this far (pixels) while something else takes its drags is a drag,
// not a press of the control it started on.
constexpr float kClickSlop = 10.0f;

using Hook = void (Component::*)(const PointerEvent&);

// The type's pointerHooks mask tells which hooks a component handles, so the others are skipped
// without a virtual call.
bool Handles(const Component* c, uint8_t bit) {
  return !c->IsDestroyed() && c->isActiveAndEnabled() && c->GetTypeInfo() && (c->GetTypeInfo()->pointerHooks & bit);
}

bool ObjectHandles(const GameObject* o, uint8_t bit) {
  for (size_t i = 0; i < o->componentCount(); ++i)
    if (Handles(o->GetComponentAt(i), bit)) return true;
  return false;
}

// Calls the hook on every component of `o` that handles it (a handler may change the list).
void Send(GameObject* o, uint8_t bit, Hook hook, const PointerEvent& e) {
  if (!o || o->IsDestroyed() || !o->activeInHierarchy()) return;
  // Collected as Refs first, because a handler may add, remove or destroy components of this
  // object while the loop runs.
  std::vector<Ref<Component>> targets;
  for (size_t i = 0; i < o->componentCount(); ++i)
    if (Handles(o->GetComponentAt(i), bit)) targets.emplace_back(o->GetComponentAt(i));
  // Checked again just before the call: an earlier handler may have destroyed or disabled this
  // component.
  for (auto& r : targets)
    if (Component* c = r.get(); c && Handles(c, bit)) (c->*hook)(e);
}

std::vector<GameObject*> Chain(GameObject* o) {
  std::vector<GameObject*> out;
  for (; o; o = o->parent()) out.push_back(o);
  return out;
}

}  // namespace

PointerRouter::Hit PointerRouter::Raycast(Vector2 screen) {
  for (Canvas* c : UiSystem::Get().CanvasesTopFirst()) {
    // The first canvas that reports a hit ends the search. If that hit is not interactable, object
    // stays null but blocker is set, so canvases below it still get nothing.
    if (auto h = c->Raycast(screen)) return {h->interactable ? h->object : nullptr, h->object, c};
  }
  return {};
}

// Returns null when `from` is null or when no object up to and including the nearest canvas
// handles the bit.
GameObject* PointerRouter::FindHandler(GameObject* from, uint8_t bit) {
  for (GameObject* o = from; o; o = o->parent()) {
    if (ObjectHandles(o, bit)) return o;
    if (o->GetComponent<Canvas>()) break;  // handlers live inside the canvas that was hit
  }
  return nullptr;
}

bool PointerRouter::IsDown(int32_t id) const {
  auto it = states_.find(id);
  return it != states_.end() && it->second.down;
}

GameObject* PointerRouter::PressedObject(int32_t id) const {
  auto it = states_.find(id);
  return it != states_.end() && it->second.down ? it->second.pressHit.get() : nullptr;
}

PointerEvent PointerRouter::MakeEvent(const State& st, const PointerSample& s, GameObject* hovered) const {
  PointerEvent e;
  e.pointerId = s.pointerId;
  e.position = s.position;
  e.delta = s.position - st.lastPosition;
  e.pressPosition = st.pressPosition;
  e.pressed = st.pressHit.get();
  e.hovered = hovered;
  e.dragged = st.dragTarget.get();
  e.dragging = st.dragging;
  return e;
}

void PointerRouter::Handle(const PointerSample& s) {
  // Handlers may feed the router again (cancelling every pointer): states are only dropped once
  // the outermost call is done, so no state goes away under a running one.
  ++depth_;
  // Creates the state on a pointer's first sample. Map references survive insertions, so st stays
  // valid if a handler brings in another pointer.
  State& st = states_[s.pointerId];
  switch (s.phase) {
    case PointerSample::Phase::Down:
      if (st.down) Up(st, s, true);  // a lost release: end the old press first
      Down(st, s);
      break;
    case PointerSample::Phase::Move: Move(st, s); break;
    case PointerSample::Phase::Up: Up(st, s, false); break;
    case PointerSample::Phase::Cancel: Up(st, s, true); break;
  }
  // A state is kept while its pointer is down or still over something; the hovering mouse needs it
  // to get its exit later.
  if (--depth_ == 0) std::erase_if(states_, [](const auto& kv) { return !kv.second.down && !kv.second.hovered.get(); });
}

void PointerRouter::Down(State& st, const PointerSample& s) {
  Hit hit = Raycast(s.position);
  st.down = true;
  st.dragging = false;
  st.pressPosition = s.position;
  // Set before MakeEvent, so the press event carries a zero delta.
  st.lastPosition = s.position;
  st.pressHit = hit.object;
  st.upTarget = FindHandler(hit.object, kPointerUp);
  st.clickTarget = FindHandler(hit.object, kPointerClick);
  st.dragTarget = FindHandler(hit.object, kPointerDrag);
  st.clickEligible = st.clickTarget.get() != nullptr;
  PointerEvent e = MakeEvent(st, s, hit.object);
  Hover(st, hit.object, e);  // a touch enters as it goes down
  Send(FindHandler(hit.object, kPointerDown), kPointerDown, &Component::OnPointerDown, e);
}

void PointerRouter::Move(State& st, const PointerSample& s) {
  // A finger that is not down has no hover, so its moves are ignored.
  if (!st.down && !IsMouse(s.pointerId)) return;
  Hit hit = Raycast(s.position);
  PointerEvent e = MakeEvent(st, s, hit.object);
  Hover(st, hit.object, e);
  // Tested after Hover because an enter or exit handler may have cancelled this press.
  if (st.down) {
    if (GameObject* d = st.dragTarget.get()) {
      // A sample without movement does not start a drag, but once one runs each move sample is
      // passed on.
      if (s.position != st.lastPosition || st.dragging) {
        e.dragBegins = !st.dragging;
        st.dragging = true;
        e.dragging = true;
        // An object that takes both drags and clicks keeps its click however far it moves.
        // Otherwise, after a press at (100, 100), a move to (106, 108) is exactly 10 pixels and
        // still clicks, while (106, 109) loses the click for the rest of the press.
        if (d != st.clickTarget.get() && Vector2::Distance(s.position, st.pressPosition) > kClickSlop)
          st.clickEligible = false;
        Send(d, kPointerDrag, &Component::OnDrag, e);
      }
    }
  }
  st.lastPosition = s.position;
}

void PointerRouter::Up(State& st, const PointerSample& s, bool cancelled) {
  if (!st.down) return;
  Hit hit = cancelled ? Hit{} : Raycast(s.position);
  PointerEvent e = MakeEvent(st, s, hit.object);
  // Cleared before any handler runs, so a nested cancel of this pointer returns at once instead of
  // sending a second release.
  st.down = false;
  GameObject* up = st.upTarget.get();
  Send(up, kPointerUp, &Component::OnPointerUp, e);
  GameObject* drag = st.dragTarget.get();
  // The drag receiver also learns that the press ended, unless it is the object that just got the
  // release. dragEnds lets handlers such as PointerCalls ignore this extra call.
  if (st.dragging && drag && drag != up && ObjectHandles(drag, kPointerUp)) {
    PointerEvent de = e;
    de.dragEnds = true;
    Send(drag, kPointerUp, &Component::OnPointerUp, de);
  }
  GameObject* click = st.clickTarget.get();
  // Compares handlers, not hit objects: pressing a button's label and releasing on its icon still
  // clicks the button.
  if (!cancelled && st.clickEligible && click && FindHandler(hit.object, kPointerClick) == click)
    Send(click, kPointerClick, &Component::OnPointerClick, e);
  // A touch leaves as it is lifted; the mouse stays over what it points at.
  Hover(st, IsMouse(s.pointerId) && !cancelled ? hit.object : nullptr, e);
  st.pressHit = nullptr;
  st.upTarget = nullptr;
  st.clickTarget = nullptr;
  st.dragTarget = nullptr;
  st.dragging = false;
  st.lastPosition = s.position;
}

void PointerRouter::Hover(State& st, GameObject* now, const PointerEvent& e) {
  GameObject* was = st.hovered.get();
  if (was == now) return;
  // Chains run from the object up to its root, so the first shared entry means all further ones
  // are shared too. Moving between two children of one panel sends exit and enter to the children
  // only.
  std::vector<GameObject*> oldChain = Chain(was), newChain = Chain(now);
  auto inChain = [](const std::vector<GameObject*>& c, GameObject* o) {
    for (GameObject* x : c)
      if (x == o) return true;
    return false;
  };
  // Stored before sending, so a handler that re-enters the router sees the new hover and does not
  // repeat these events.
  st.hovered = now;
  for (GameObject* o : oldChain) {
    if (inChain(newChain, o)) break;
    Send(o, kPointerExit, &Component::OnPointerExit, e);
  }
  for (GameObject* o : newChain) {
    if (inChain(oldChain, o)) break;
    Send(o, kPointerEnter, &Component::OnPointerEnter, e);
  }
}

void PointerRouter::CancelAll() {
  // Ids are copied because Handle may erase entries from states_. Pointers that are not down pass
  // through Up without effect.
  std::vector<int32_t> ids;
  for (auto& [id, st] : states_) ids.push_back(id);
  for (int32_t id : ids) {
    auto it = states_.find(id);
    if (it == states_.end()) continue;
    PointerSample s{id, PointerSample::Phase::Cancel, it->second.lastPosition};
    Handle(s);
  }
}

}  // namespace hr
