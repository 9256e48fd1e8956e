#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace hr {

// A notification list. Listeners may subscribe and unsubscribe while it is being raised: one
// removed during a raise is not called afterwards, one added during it is called from the next
// raise on.
//
// A listener subscribed with an owner (a component, usually `*this`) is never called once the
// owner is destroyed (from the moment its destruction is requested); its entry is dropped then.
// Without a token such a subscription is never removed otherwise ("never removed" listeners such
// as a trailer wheel on its truck's brake notification). `Listen` adds a token that also removes
// the listener when it goes away, for listeners held by a member.
template <class... Args>
class Event {
 public:
  using Id = uint64_t;
  using Listener = std::function<void(Args...)>;

  Event() : list_(std::make_shared<List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Called on every raise until unsubscribed by id.
  Id Subscribe(Listener fn) { return list_->Add(std::move(fn), nullptr); }
  // Called on every raise while `owner` lives.
  Id Subscribe(const Object& owner, Listener fn) { return list_->Add(std::move(fn), &owner); }
  // Called while `owner` lives and the token is held.
  [[nodiscard]] Subscription Listen(const Object& owner, Listener fn) {
    return Subscription(list_, list_->Add(std::move(fn), &owner));
  }
  void Unsubscribe(Id id) { list_->Remove(id); }
  void UnsubscribeOwner(const Object& owner) {
    for (auto& e : list_->entries)
      if (e.owned && e.owner.GetObject() == &owner) e.id = 0;
    list_->Compact();
  }
  bool HasListeners() const { return ListenerCount() > 0; }
  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& e : list_->entries) n += List::Live(e);
    return n;
  }
  void Raise(Args... args) {
    std::shared_ptr<List> keep = list_;  // a listener may destroy the event's holder
    List& l = *keep;
    ++l.depth;
    const size_t n = l.entries.size();
    for (size_t i = 0; i < n; ++i) {
      auto& e = l.entries[i];  // a deque keeps entries in place while listeners subscribe
      if (!List::Live(e)) {
        e.id = 0;
        continue;
      }
      e.fn(args...);
    }
    --l.depth;
    l.Compact();
  }
  void Clear() {
    for (auto& e : list_->entries) e.id = 0;
    list_->Compact();
  }

 private:
  struct Entry {
    Id id;
    bool owned;
    RefBase owner;
    Listener fn;
  };
  struct List : detail::ListenerList {
    std::deque<Entry> entries;
    Id lastId = 0;
    int depth = 0;

    static bool Live(const Entry& e) { return e.id != 0 && (!e.owned || e.owner.GetObject()); }
    Id Add(Listener fn, const Object* owner) {
      Compact();
      Id id = ++lastId;
      entries.push_back({id, owner != nullptr, RefBase(owner), std::move(fn)});
      return id;
    }
    // An entry is only marked during a raise: its function may be the one running.
    void Remove(uint64_t id) override {
      for (auto& e : entries)
        if (e.id == id) e.id = 0;
      Compact();
    }
    void Compact() {
      if (depth > 0) return;
      std::erase_if(entries, [](const Entry& e) { return !Live(e); });
    }
  };
  std::shared_ptr<List> list_;
};

}  // namespace hr
