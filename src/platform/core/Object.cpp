/*
 * Gives each object a table slot and recycles the slot through a free list. Destroying or marking
 * an object raises the slot's generation, so a stored index and generation pair stops matching in
 * Resolve.
 */
#include "platform/core/Object.h"

namespace hr {

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
  static std::vector<Slot> s;
  return s;
}
std::vector<uint32_t>& ObjectTable::freeList() {
  static std::vector<uint32_t> f;
  return f;
}

uint32_t ObjectTable::Acquire(Object* o) {
  auto& s = slots();
  auto& f = freeList();
  if (!f.empty()) {
    uint32_t i = f.back();
    f.pop_back();
    s[i].object = o;
    return i;
  }
  // Generations start at 1 because RefBase reads 0 as none.
  s.push_back({o, 1});
  return static_cast<uint32_t>(s.size() - 1);
}

void ObjectTable::Invalidate(uint32_t slot) { ++slots()[slot].gen; }

void ObjectTable::Release(uint32_t slot) {
  auto& s = slots()[slot];
  // Raised even after MarkDestroyed: 1 becomes 2 on marking and 3 here, and Acquire keeps that
  // value for the next owner.
  ++s.gen;
  s.object = nullptr;
  freeList().push_back(slot);
}

uint32_t ObjectTable::Generation(uint32_t slot) { return slots()[slot].gen; }

Object::Object() : slot_(ObjectTable::Acquire(this)) {}
Object::~Object() { ObjectTable::Release(slot_); }
uint32_t Object::SlotGeneration() const { return destroyed_ ? 0 : ObjectTable::Generation(slot_); }

void Object::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  ObjectTable::Invalidate(slot_);
}

}  // namespace hr
