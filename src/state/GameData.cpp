/*
 * This state is static and shared by the whole program: named integers, play time, the crash flag
 * and a cash balance held only as masked decimal text. GetCash unmasks and parses that text;
 * SetCash adds to the result, masks it again and tells the listeners. The masking works on UTF-16
 * units, so the text is converted from UTF-8 and back around it. Reset returns everything to its
 * starting state.
 */
#include "state/GameData.h"

#include <charconv>

#include "platform/core/StaticReset.h"

namespace hr {
namespace {
// Fixed mask of the cash scrambling; the same value undoes it.
constexpr char16_t kCypherMask = 7;

// The lead byte gives the length and the first bits, and each following byte adds six: E2 82 AC
// becomes 0x20AC.
std::u16string ToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c >> 5) == 6) { cp = c & 0x1F; len = 2; }
    else if ((c >> 4) == 14) { cp = c & 0x0F; len = 3; }
    else if ((c >> 3) == 30) { cp = c & 0x07; len = 4; }
    else { out.push_back(0xFFFD); ++i; continue; }
    // A sequence cut off by the end of the string becomes one replacement character and ends the
    // conversion.
    if (i + len > s.size()) { out.push_back(0xFFFD); break; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Just the lead byte is skipped, so the byte that broke the sequence is read again as a
    // possible start.
    if (!ok) { out.push_back(0xFFFD); ++i; continue; }
    i += len;
    if (cp >= 0x10000) {
      // Codes above 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which splits
      // into D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A lone surrogate (which the mask can produce from one) is kept as its own code.
std::string ToUtf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    // Joined only when a high half is directly followed by a low half; the extra increment then
    // skips the second unit.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, c);
  }
  return out;
}
}  // namespace

std::map<std::string, int32_t> GameData::GameVariables;
std::string GameData::Cypher;
float GameData::PlayTime = 0;
bool GameData::IsCrash = false;
GameData::CashDelegate GameData::CashEvent;
namespace {
// Comes after the statics above, which are initialised in the order they are defined here.
const StaticReset registerReset(&GameData::Reset);
}  // namespace

// Uses find because indexing the map would insert the key; a missing key and a stored 0 read the
// same.
int32_t GameData::GetValue(const std::string& key) {
  auto it = GameVariables.find(key);
  return it == GameVariables.end() ? 0 : it->second;
}

void GameData::SetValue(const std::string& key, int32_t value) { GameVariables[key] = value; }

void GameData::RemoveValue(const std::string& key) { GameVariables.erase(key); }

// XOR with the same mask is its own inverse, so this both masks and unmasks: "100" becomes "677",
// and "677" becomes "100" again.
std::string GameData::EncryptDecrypt(const std::string& InputString) {
  std::u16string s = ToUtf16(InputString);
  for (auto& c : s) c = static_cast<char16_t>(c ^ kCypherMask);
  return ToUtf8(s);
}

int32_t GameData::GetCash() {
  if (Cypher.empty()) return 0;
  std::string plain = EncryptDecrypt(Cypher);
  int32_t v = 0;
  const char* b = plain.data();
  const char* e = b + plain.size();
  auto r = std::from_chars(b, e, v);
  // The whole text must be one number in the 32-bit range; a trailing character or an overflow
  // counts as no cash.
  if (r.ec != std::errc() || r.ptr != e) return 0;
  return v;
}

// The argument is an amount to add, not a new balance: with 100 held, -30 leaves 70, and listeners
// receive 70.
void GameData::SetCash(int32_t _value) {
  // The sum wraps like the 32-bit integer it is.
  int32_t cash = static_cast<int32_t>(static_cast<uint32_t>(GetCash()) + static_cast<uint32_t>(_value));
  // Stored before the event is raised, so a listener that calls GetCash reads the new balance.
  Cypher = EncryptDecrypt(std::to_string(cash));
  if (CashEvent.HasListeners()) CashEvent.Raise(cash);
}

GameData::CashDelegate::Id GameData::SubscribeCash(std::function<void(int32_t)> listener) {
  return CashEvent.Subscribe(std::move(listener));
}
GameData::CashDelegate::Id GameData::SubscribeCash(const Object& owner, std::function<void(int32_t)> listener) {
  return CashEvent.Subscribe(owner, std::move(listener));
}
Subscription GameData::ListenCash(const Object& owner, std::function<void(int32_t)> listener) {
  return CashEvent.Listen(owner, std::move(listener));
}
void GameData::UnsubscribeCash(CashDelegate::Id id) { CashEvent.Unsubscribe(id); }
void GameData::UnsubscribeCashOwner(const Object& owner) { CashEvent.UnsubscribeOwner(owner); }
size_t GameData::CashListenerCount() { return CashEvent.ListenerCount(); }

void GameData::Reset() {
  GameVariables.clear();
  Cypher.clear();
  PlayTime = 0;
  IsCrash = false;
  // Listeners are dropped too, so whoever needs cash changes after a reset must subscribe again.
  CashEvent.Clear();
}

}  // namespace hr
