#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace hr {

// A notification list. Listeners may subscribe and unsubscribe while it is being raised: one
// removed during a raise is not called afterwards, one added during it is called from the next
// raise on.
template <class... Args>
class Event {
 public:
  using Id = uint64_t;

  // `owner` lets a listener be removed by the object that registered it.
  Id Subscribe(std::function<void(Args...)> fn, const void* owner = nullptr) {
    Id id = ++lastId_;
    entries_.push_back({id, owner, std::move(fn)});
    return id;
  }
  void Unsubscribe(Id id) {
    for (auto& e : entries_)
      if (e.id == id) Remove(e);
    Compact();
  }
  void UnsubscribeOwner(const void* owner) {
    for (auto& e : entries_)
      if (e.owner == owner && e.id) Remove(e);
    Compact();
  }
  bool HasListeners() const {
    for (auto& e : entries_)
      if (e.id) return true;
    return false;
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.id != 0;
    return n;
  }
  void Raise(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].id == 0) continue;
      entries_[i].fn(args...);  // a deque keeps the entry in place if a listener subscribes
    }
    --depth_;
    Compact();
  }
  void Clear() {
    for (auto& e : entries_) Remove(e);
    Compact();
  }

 private:
  struct Entry {
    Id id;
    const void* owner;
    std::function<void(Args...)> fn;
  };
  void Remove(Entry& e) { e.id = 0; e.owner = nullptr; }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
  }
  std::deque<Entry> entries_;
  Id lastId_ = 0;
  int depth_ = 0;
};

}  // namespace hr
