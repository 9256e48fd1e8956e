/*
 * Moves and ends listener tokens. Id 0 marks an empty token, so a moved-from or already reset one
 * removes nothing.
 */
#include "platform/core/Subscription.h"

#include <utility>

namespace hr {

Subscription::Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(std::exchange(o.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) {
    // Ends this token's own listener before its id is overwritten.
    Reset();
    list_ = std::move(o.list_);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void Subscription::Reset() {
  if (id_ != 0)
    if (auto list = list_.lock()) list->Remove(id_);
  list_.reset();
  id_ = 0;
}

}  // namespace hr
