#pragma once
#include <cstdint>
#include <vector>

namespace hr {

class TypeInfo;

// Base of everything a handle can point at (objects, components, assets). Each instance owns a
// slot in a table; handles hold the slot index and its generation, so a handle to a destroyed
// target reads as none instead of dangling.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const;
  // True once destruction was requested: the object is gone for lookups and handles.
  bool IsDestroyed() const { return destroyed_; }
  virtual const TypeInfo* GetTypeInfo() const { return nullptr; }

 protected:
  // Makes every handle to this object read as none.
  void MarkDestroyed();

 private:
  uint32_t slot_;
  bool destroyed_ = false;
};

// Slot table behind handles.
class ObjectTable {
 public:
  static uint32_t Acquire(Object* o);
  static void Invalidate(uint32_t slot);
  static void Release(uint32_t slot);
  static uint32_t Generation(uint32_t slot);
  static Object* Resolve(uint32_t slot, uint32_t gen) {
    const auto& s = slots();
    if (slot >= s.size() || s[slot].gen != gen) return nullptr;
    return s[slot].object;
  }

 private:
  struct Slot { Object* object; uint32_t gen; };
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
};

}  // namespace hr
