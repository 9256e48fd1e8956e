#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Event.h"

namespace hr {

// The player's lasting progress: named integer game variables, the cash (kept apart as scrambled
// decimal text), the play time and the lost-progress flag.
class GameData {
 public:
  using CashDelegate = Event<int32_t>;

  static std::map<std::string, int32_t> GameVariables;
  static std::string Cypher;
  static float PlayTime;  // seconds
  static bool IsCrash;

  static int32_t GetValue(const std::string& key);
  static void SetValue(const std::string& key, int32_t value);
  static void RemoveValue(const std::string& key);
  // Composite key: an id in decimal followed by a suffix (3 and "_eng" give "3_eng").
  static std::string Key(int32_t id, const char* suffix) { return std::to_string(id) + suffix; }

  static int32_t GetCash();
  // Adds `_value` (negative to spend) and notifies the listeners with the new cash.
  static void SetCash(int32_t _value);
  static std::string EncryptDecrypt(const std::string& InputString);

  // Cash listeners, as Event's: with an owner (a component) a listener is never called once the
  // owner is destroyed; the token of ListenCash also removes it when the token goes.
  static CashDelegate::Id SubscribeCash(std::function<void(int32_t)> listener);
  static CashDelegate::Id SubscribeCash(const Object& owner, std::function<void(int32_t)> listener);
  [[nodiscard]] static Subscription ListenCash(const Object& owner, std::function<void(int32_t)> listener);
  static void UnsubscribeCash(CashDelegate::Id id);
  static void UnsubscribeCashOwner(const Object& owner);
  static size_t CashListenerCount();

  // Back to the program-start state; Engine::Reset calls it.
  static void Reset();

 private:
  static CashDelegate CashEvent;
};

}  // namespace hr
