#pragma once
#include "platform/core/Object.h"

namespace hr {

// Generation-checked handle: reads as none once the target is destroyed.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) { Set(o); }
  void Set(const Object* o) {
    if (o && !o->IsDestroyed()) {
      slot_ = o->SlotIndex();
      gen_ = o->SlotGeneration();
    } else {
      slot_ = 0;
      gen_ = 0;
    }
  }
  Object* GetObject() const { return gen_ ? ObjectTable::Resolve(slot_, gen_) : nullptr; }
  bool operator==(const RefBase& o) const { return GetObject() == o.GetObject(); }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* p) : RefBase(p) {}  // NOLINT: implicit from a pointer, like a pointer field
  Ref& operator=(T* p) { Set(p); return *this; }
  T* get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
};

}  // namespace hr
