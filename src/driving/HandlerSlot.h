#pragma once
#include <functional>
#include <utility>

#include "platform/core/Ref.h"

namespace hr {

// One handler at a time, stored by its owner: a later Set replaces the earlier handler, and a
// handler whose owner has been destroyed is never called (the slot then reads as empty).
template <class... Args>
class HandlerSlot {
 public:
  void Set(const Object& owner, std::function<void(Args...)> handler) {
    owner_.Set(&owner);
    handler_ = std::move(handler);
  }
  bool filled() const { return handler_ && owner_.GetObject() != nullptr; }
  // Calls the handler when there is one; otherwise nothing.
  void Call(Args... args) const {
    if (filled()) handler_(args...);
  }

 private:
  RefBase owner_;
  std::function<void(Args...)> handler_;
};

}  // namespace hr
