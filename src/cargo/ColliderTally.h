#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace hr {

// Counts the colliders of each item inside a trigger area, so an item made of several colliders
// (a long item, a machine on wheels) enters with its first collider and leaves with its last.
// Items destroyed meanwhile drop out.
template <class T>
class ColliderTally {
 public:
  // One more collider of `item` is inside; true when it is the item's first.
  bool Enter(T& item) {
    std::erase_if(inside_, [](const auto& e) { return !e.first; });
    if (auto it = Find(item); it != inside_.end()) {
      ++it->second;
      return false;
    }
    inside_.emplace_back(Ref<T>(&item), 1);
    return true;
  }
  // One collider of `item` has left; true when it was the item's last (false for an item not
  // counted, whose enter came before the area was shown).
  bool Exit(T& item) {
    auto it = Find(item);
    if (it == inside_.end() || --it->second > 0) return false;
    inside_.erase(it);
    return true;
  }
  int Count(const T& item) const {
    for (const auto& [ref, count] : inside_)
      if (ref.get() == &item) return count;
    return 0;
  }
  void Clear() { inside_.clear(); }

 private:
  auto Find(const T& item) {
    return std::find_if(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first.get() == &item; });
  }
  std::vector<std::pair<Ref<T>, int>> inside_;  // item and its colliders in the area
};

}  // namespace hr
