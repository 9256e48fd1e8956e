/*
 * Reads typed values out of parsed JSON and reports errors by file and field path. Callers pass
 * the path of the value they are in, and the helpers extend it for each key or index. Getters that
 * take a key return a default when it is absent, but a value of the wrong type or range is an
 * error. Failures go through one function that builds the message and hands it to an overridable
 * method that must throw.
 */
#include "platform/scene/JsonReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace hr {
namespace {
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

template <class Json>
std::string BasicJsonReader<Json>::Join(const std::string& at, std::string_view key) {
  // At the top level the path is empty and the key stands alone; below it, "a" and "b" give "a.b".
  return at.empty() ? std::string(key) : at + "." + std::string(key);
}

template <class Json>
std::string BasicJsonReader<Json>::Index(const std::string& at, size_t i) {
  return at + "[" + std::to_string(i) + "]";
}

template <class Json>
std::string BasicJsonReader<Json>::Str(float v) {
  // %g drops trailing zeros, so limits read as "1" or "0.5" in messages.
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

template <class Json>
void BasicJsonReader<Json>::Raise(const std::string& message) const {
  // An override may throw another type but must not return, since callers rely on control ending
  // here.
  throw std::runtime_error(message);
}

template <class Json>
void BasicJsonReader<Json>::Fail(const std::string& at, const std::string& what) const {
  const std::string message = file_ + ": " + (at.empty() ? what : at + ": " + what);
  Raise(message);
  throw std::runtime_error(message);  // not reached: Raise throws (the compiler cannot see it through the override)
}

template <class Json>
Json BasicJsonReader<Json>::Parse(const std::string& text) const {
  try {
    // The parser's own exception is turned into the reader's error, so the message names the file.
    // The path is empty because no field is known yet.
    return Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    Fail("", std::string("not valid JSON: ") + e.what());
  }
}

template <class Json>
void BasicJsonReader<Json>::CheckObject(const Json& j, const std::string& at, const std::vector<const char*>& allowed) const {
  if (!j.is_object()) Fail(at, "expected an object");
  // Refusing unknown keys makes a misspelt name an error; otherwise the getters would quietly use
  // the default.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
      Fail(Join(at, it.key()), "unknown field");
}

template <class Json>
float BasicJsonReader<Json>::Num(const Json& j, const std::string& at, const char* key, float def, float lo, float hi) const {
  auto it = j.find(key);
  // The default is returned as given, without a check against lo and hi.
  return it == j.end() ? def : Number(*it, Join(at, key), lo, hi);
}

template <class Json>
int BasicJsonReader<Json>::Int(const Json& j, const std::string& at, const char* key, int def, int lo, int hi) const {
  auto it = j.find(key);
  if (it == j.end()) return def;
  // A number written with a fraction part is refused even if it is whole, such as 3.0.
  if (!it->is_number_integer()) Fail(Join(at, key), "expected a whole number");
  // Unsigned values past int64 read as out of range, not wrapped.
  const bool huge = it->is_number_unsigned() && it->template get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
  const int64_t v = huge ? INT64_MAX : it->template get<int64_t>();
  // The check is made in 64 bits, before narrowing: 3000000000 is reported as out of range instead
  // of wrapping to a negative int.
  if (v < lo || v > hi) Fail(Join(at, key), "out of range " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(v);
}

template <class Json>
bool BasicJsonReader<Json>::Bool(const Json& j, const std::string& at, const char* key, bool def) const {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_boolean()) Fail(Join(at, key), "expected true or false");
  return it->template get<bool>();
}

template <class Json>
std::string BasicJsonReader<Json>::Text(const Json& j, const std::string& at, const char* key, const std::string& def) const {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_string()) Fail(Join(at, key), "expected a text");
  return it->template get<std::string>();
}

template <class Json>
size_t BasicJsonReader<Json>::OneOf(const Json& j, const std::string& at, const char* key,
                                    const std::vector<const char*>& names) const {
  auto it = j.find(key);
  // An absent key gives names.size(), which is not a valid index, so the caller must test for it
  // before using the result.
  if (it == j.end()) return names.size();
  if (it->is_string())
    for (size_t i = 0; i < names.size(); ++i)
      if (it->template get_ref<const std::string&>() == names[i]) return i;
  // Reached for a value that is not a string as well as for an unknown name; the message lists the
  // accepted ones.
  std::string list;
  for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  Fail(Join(at, key), "expected one of " + list);
}

template <class Json>
float BasicJsonReader<Json>::Number(const Json& v, const std::string& at) const {
  if (!v.is_number()) Fail(at, "expected a number");
  return v.template get<float>();
}

template <class Json>
float BasicJsonReader<Json>::Number(const Json& v, const std::string& at, float lo, float hi) const {
  const float f = Number(v, at);
  // Both limits are inclusive. An infinite upper limit means there is none, and the message then
  // gives only the lower one.
  if (f >= lo && f <= hi) return f;
  if (hi == std::numeric_limits<float>::infinity()) Fail(at, "expected a number of " + Str(lo) + " or more");
  Fail(at, "out of range " + Str(lo) + " to " + Str(hi));
}

template <class Json>
Vector2 BasicJsonReader<Json>::Point(const Json& v, const std::string& at) const {
  // The size is tested before the elements are read, so a short list fails here instead of being
  // indexed past its end.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(at, "expected [x, y]");
  return {v[0].template get<float>(), v[1].template get<float>()};
}

template <class Json>
bool BasicJsonReader<Json>::ReadColour(const Json& v, Color& out) {
  // Alpha stays 1 when the value gives only three channels.
  float ch[4] = {1, 1, 1, 1};
  if (v.is_string()) {
    const std::string& s = v.template get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Each pair of digits after the # is one channel: "#FF8000" gives 1, 128/255 (about 0.5) and
    // 0. The length check above ensures that pairs are complete.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      // List channels are taken as they are, neither divided by 255 nor clamped.
      ch[i] = v[i].template get<float>();
    }
  } else {
    return false;
  }
  // Written only on success, so a false return leaves the caller's colour unchanged.
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

template <class Json>
Color BasicJsonReader<Json>::Colour(const Json& v, const std::string& at) const {
  Color c;
  if (!ReadColour(v, c)) Fail(at, std::string("expected ") + kColourForms);
  return c;
}

template <class Json>
const Json& BasicJsonReader<Json>::List(const Json& v, const std::string& at, size_t min, const char* what) const {
  if (!v.is_array() || v.size() < min) Fail(at, "expected a list of at least " + std::to_string(min) + " " + what);
  // Hands back the same value it was given, so a caller can check and loop in one expression; the
  // reference lasts only as long as that value.
  return v;
}

// The member bodies are in this source file, so each JSON type in use needs its instantiation
// here. The ordered type keeps keys in the order they were written.
template class BasicJsonReader<nlohmann::json>;
template class BasicJsonReader<nlohmann::ordered_json>;

}  // namespace hr
