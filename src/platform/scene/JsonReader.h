#pragma once
// Reading authored JSON (recipes, pictures, layouts) with errors that say where. Needs only the
// forward declarations of nlohmann/json; the .cpp that reads includes nlohmann/json.hpp.
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace hr {

// Every error reads "<file>: <place>: <what>", the place a path of keys and indexes such as
// "layers[0].osc[1].gain" (left out when empty). Works on nlohmann::json and ordered_json.
template <class Json>
class BasicJsonReader {
 public:
  explicit BasicJsonReader(std::string file) : file_(std::move(file)) {}
  virtual ~BasicJsonReader() = default;
  const std::string& file() const { return file_; }

  // "at.key", or "key" at the top.
  static std::string Join(const std::string& at, std::string_view key);
  // "at[i]".
  static std::string Index(const std::string& at, size_t i);
  // Shortest form of a limit for messages ("0.5", "20000").
  static std::string Str(float v);

  [[noreturn]] void Fail(const std::string& at, const std::string& what) const;
  // The document; fails "not valid JSON: …".
  Json Parse(const std::string& text) const;
  // Fails unless `j` is an object whose keys are all in `allowed` ("<at>.<key>: unknown field").
  void CheckObject(const Json& j, const std::string& at, const std::vector<const char*>& allowed) const;

  // Members of the object `j`: `def` when absent, else checked (errors at "<at>.<key>").
  float Num(const Json& j, const std::string& at, const char* key, float def, float lo, float hi) const;
  int Int(const Json& j, const std::string& at, const char* key, int def, int lo, int hi) const;
  bool Bool(const Json& j, const std::string& at, const char* key, bool def) const;
  std::string Text(const Json& j, const std::string& at, const char* key, const std::string& def) const;
  // The member's text as one of `names`; fails "expected one of a, b, c".
  template <class E>
  E Choice(const Json& j, const std::string& at, const char* key, E def,
           std::initializer_list<std::pair<const char*, E>> names) const {
    std::vector<const char*> n;
    for (auto& p : names) n.push_back(p.first);
    const size_t i = OneOf(j, at, key, n);
    return i < names.size() ? (names.begin() + i)->second : def;
  }
  // Index of the member's text in `names`; names.size() when absent.
  size_t OneOf(const Json& j, const std::string& at, const char* key, const std::vector<const char*>& names) const;

  // Values: `v` itself, at the place `at`.
  float Number(const Json& v, const std::string& at) const;
  float Number(const Json& v, const std::string& at, float lo, float hi) const;
  Vector2 Point(const Json& v, const std::string& at) const;  // [x, y]
  Color Colour(const Json& v, const std::string& at) const;   // see kColourForms
  // `v` as a list of at least `min` entries; fails "expected a list of at least <min> <what>".
  const Json& List(const Json& v, const std::string& at, size_t min, const char* what) const;

  static constexpr const char* kColourForms = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1";
  // The colour `v` names, without failing: false when it is none of kColourForms.
  static bool ReadColour(const Json& v, Color& out);

 protected:
  // Throws the finished message (std::runtime_error); a layout throws its own LayoutError.
  [[noreturn]] virtual void Raise(const std::string& message) const;

 private:
  std::string file_;
};

using JsonReader = BasicJsonReader<nlohmann::json>;
using OrderedJsonReader = BasicJsonReader<nlohmann::ordered_json>;
extern template class BasicJsonReader<nlohmann::json>;
extern template class BasicJsonReader<nlohmann::ordered_json>;

}  // namespace hr
