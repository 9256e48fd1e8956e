#pragma once
#include <cstdint>
#include <memory>

namespace hr {

namespace detail {
// What a subscription token needs of its notification list, whatever the list's arguments.
class ListenerList {
 public:
  virtual ~ListenerList() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// A move-only token for one listener of an `Event` (see Event::Listen): the listener is removed
// when the token is destroyed, reset or assigned over. The token holds the list weakly, so it
// may outlive its event; then it does nothing.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ListenerList> list, uint64_t id) : list_(std::move(list)), id_(id) {}
  Subscription(Subscription&& o) noexcept;
  Subscription& operator=(Subscription&& o) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Removes the listener now (also while its event is being raised: it is not called again).
  void Reset();

 private:
  std::weak_ptr<detail::ListenerList> list_;
  uint64_t id_ = 0;
};

}  // namespace hr
