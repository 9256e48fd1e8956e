#pragma once
#include <string>
#include <vector>

namespace hr {

// The value an expectation wants: equal to V (texts exactly, numbers within 1e-4 word by word),
// an order against a number (`>= V`, `<= V`, `> V`, `< V`, `!= V`), near a number (`~V±T`, also
// written `~V+-T`), or every number of a vector within T of its own (`X Y TOL`, positions).
class Comparison {
 public:
  enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, NearAll };

  // Reads the words after the key: "V", "OP V" or "~V±T". False with a reason in `error`.
  static bool Parse(const std::vector<std::string>& words, Comparison& out, std::string& error);
  // Every number of `values` within `tolerance` of the value's own.
  static Comparison NearAll(std::vector<double> values, double tolerance);

  // Whether the value, as text (a number, "x y", true/false, a name), satisfies it.
  bool Holds(const std::string& got) const;
  // "< 120", "~4±0.5", "5", "x y ±tol": how it was asked for, for the result line.
  std::string Text() const;

 private:
  Op op_ = Op::Equal;
  std::string text_;            // Equal: the wanted text
  std::vector<double> values_;  // the wanted number(s)
  double tolerance_ = 0;
};

}  // namespace hr
