/*
 * Turns the words of an expectation into an operator with its wanted values, then tests a value
 * given as text against them. Parse or NearAll fills a Comparison; Holds splits the text it gets
 * into numbers with the same reader Parse uses, then applies the operator, and Text rebuilds the
 * wanted side for reports. Equality keeps both the raw text and its numbers, so names and numbers
 * share one path.
 */
#include "platform/automation/Comparison.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace hr {
namespace {

// Applies per number to == and != alone; the order operators compare exactly, so 5.00005 satisfies
// both "== 5" and "> 5".
constexpr double kEqualTolerance = 1e-4;  // floats read back from text

bool ReadNumber(const std::string& s, double& out) {
  char* end = nullptr;
  // strtod stops at the first character it cannot use, so the end check rejects "3px"; it also
  // accepts "inf" and "nan", which isfinite turns away. out is written even on failure.
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == 0 && std::isfinite(out);
}

// The numbers of a text such as "3", "1 2" or "0.5 0.5 1 1"; false when a word is not one.
bool ReadNumbers(const std::string& text, std::vector<double>& out) {
  std::istringstream in(text);
  std::string w;
  out.clear();
  while (in >> w) {
    double v;
    if (!ReadNumber(w, v)) return false;
    out.push_back(v);
  }
  return !out.empty();
}

std::string Num(double v) {
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // which fits in 32 characters.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool OrderOp(const std::string& w, Comparison::Op& op) {
  static const struct { const char* word; Comparison::Op op; } kOps[] = {
      {"==", Comparison::Op::Equal},   {"!=", Comparison::Op::NotEqual}, {"<", Comparison::Op::Less},
      {"<=", Comparison::Op::LessEqual}, {">", Comparison::Op::Greater}, {">=", Comparison::Op::GreaterEqual},
  };
  for (auto& o : kOps)
    if (w == o.word) {
      op = o.op;
      return true;
    }
  return false;
}

// "~V±T" or "~V+-T".
bool ParseNear(const std::string& w, double& value, double& tolerance) {
  for (const char* sep : {"\xC2\xB1", "+-"}) {
    // The search starts at 1 to pass the '~'. In "~4+-0.5" the separator is at 2, giving "4"
    // before it and "0.5" from index 4.
    size_t at = w.find(sep, 1);
    if (at == std::string::npos) continue;
    return ReadNumber(w.substr(1, at - 1), value) && ReadNumber(w.substr(at + std::string(sep).size()), tolerance) &&
           tolerance >= 0;
  }
  return false;
}

}  // namespace

bool Comparison::Parse(const std::vector<std::string>& words, Comparison& out, std::string& error) {
  out = Comparison();
  // A leading '~' commits to the near form: a malformed one is an error, not a plain text to
  // match.
  if (words.size() == 1 && !words[0].empty() && words[0][0] == '~') {
    double v, t;
    if (!ParseNear(words[0], v, t)) {
      error = "expected ~VALUE\xC2\xB1TOLERANCE, got " + words[0];
      return false;
    }
    out.op_ = Op::Near;
    out.values_ = {v};
    out.tolerance_ = t;
    return true;
  }
  if (words.size() == 1) {
    out.text_ = words[0];
    // The result is ignored because a name is a valid wanted value: "true" leaves values_ empty
    // and is matched by text_.
    ReadNumbers(words[0], out.values_);
    return true;
  }
  if (words.size() == 2 && OrderOp(words[0], out.op_)) {
    if (out.op_ == Op::Equal) {
      out.text_ = words[1];
      ReadNumbers(words[1], out.values_);
      return true;
    }
    double v;
    // A number is required here because Holds and Text read values_[0] for these operators without
    // checking.
    if (!ReadNumber(words[1], v)) {
      error = words[0] + " needs a number, got " + words[1];
      return false;
    }
    out.values_ = {v};
    return true;
  }
  error = "expected VALUE, OP VALUE (==, !=, <, <=, >, >=) or ~VALUE\xC2\xB1TOLERANCE";
  return false;
}

Comparison Comparison::NearAll(std::vector<double> values, double tolerance) {
  Comparison c;
  c.op_ = Op::NearAll;
  c.values_ = std::move(values);
  c.tolerance_ = tolerance;
  return c;
}

bool Comparison::Holds(const std::string& got) const {
  std::vector<double> nums;
  bool numeric = ReadNumbers(got, nums);
  if (op_ == Op::Equal) {
    // Identical text passes at once, which is how names match; otherwise "5.0" can still equal "5"
    // number by number.
    if (got == text_) return true;
    if (!numeric || nums.size() != values_.size()) return false;
    for (size_t i = 0; i < nums.size(); ++i)
      if (std::fabs(nums[i] - values_[i]) > kEqualTolerance) return false;
    return true;
  }
  if (op_ == Op::NearAll) {
    if (!numeric || nums.size() != values_.size()) return false;
    for (size_t i = 0; i < nums.size(); ++i)
      if (std::fabs(nums[i] - values_[i]) > tolerance_) return false;
    return true;
  }
  // The remaining operators need exactly one number, so a name or a pair fails them all, !=
  // included.
  if (!numeric || nums.size() != 1) return false;
  double v = nums[0], w = values_[0];
  switch (op_) {
    case Op::NotEqual: return std::fabs(v - w) > kEqualTolerance;
    case Op::Less: return v < w;
    case Op::LessEqual: return v <= w;
    case Op::Greater: return v > w;
    case Op::GreaterEqual: return v >= w;
    case Op::Near: return std::fabs(v - w) <= tolerance_;
    default: return false;
  }
}

std::string Comparison::Text() const {
  switch (op_) {
    case Op::Equal: return text_;
    case Op::NotEqual: return "!= " + Num(values_[0]);
    case Op::Less: return "< " + Num(values_[0]);
    case Op::LessEqual: return "<= " + Num(values_[0]);
    case Op::Greater: return "> " + Num(values_[0]);
    case Op::GreaterEqual: return ">= " + Num(values_[0]);
    case Op::Near: return "~" + Num(values_[0]) + "\xC2\xB1" + Num(tolerance_);
    case Op::NearAll: {
      std::string s;
      for (double v : values_) s += Num(v) + " ";
      return s + "\xC2\xB1" + Num(tolerance_);
    }
  }
  return "?";
}

}  // namespace hr
