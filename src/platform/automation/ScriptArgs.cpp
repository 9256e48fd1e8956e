/*
 * Holds the words after a verb and reads them by index as typed values. A typed read first lets
 * Missing rule out an absent word, then parses, and Bad describes a word that does not fit. Both
 * write the mutable error_, so const reads can leave a reason; success does not clear it, so it is
 * meaningful just after a read returned false. The static parsers leave no reason.
 */
#include "platform/automation/ScriptArgs.h"

#include <cmath>
#include <cstdlib>

namespace hr {

ScriptArgs::ScriptArgs(std::string verb, std::vector<std::string> words) : verb_(std::move(verb)), words_(std::move(words)) {}

ScriptArgs ScriptArgs::Slice(size_t from, size_t to) const {
  // Clamping comes before the casts to long, so the default SIZE_MAX becomes the word count. A
  // reversed range gives an empty slice.
  from = std::min(from, words_.size());
  to = std::min(to, words_.size());
  return ScriptArgs(verb_, std::vector<std::string>(words_.begin() + static_cast<long>(from), words_.begin() + static_cast<long>(std::max(from, to))));
}

std::string ScriptArgs::Joined() const {
  std::string s;
  for (size_t i = 0; i < words_.size(); ++i) s += (i ? " " : "") + words_[i];
  return s;
}

bool ScriptArgs::ParseInt(const std::string& s, int32_t& out) {
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // strtoll saturates on overflow, so the range test rejects "3000000000" and far longer numbers
  // alike. out is left alone on failure, unlike in ParseNumber.
  if (s.empty() || !end || *end || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ScriptArgs::ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == 0 && std::isfinite(out);
}

// True is the failing case here, whereas Bad returns false so that it can end an || chain.
bool ScriptArgs::Missing(size_t i, const char* what) const {
  if (i < words_.size()) return false;
  error_ = verb_ + ": expected " + what + " as argument " + std::to_string(i + 1);
  return true;
}

// Quotes words_[i], so the index must have passed Missing first.
bool ScriptArgs::Bad(size_t i, const std::string& what) const {
  error_ = verb_ + ": expected " + what + ", got \"" + words_[i] + "\"";
  return false;
}

bool ScriptArgs::Int(size_t i, int32_t& out) const {
  if (Missing(i, "an integer")) return false;
  return ParseInt(words_[i], out) || Bad(i, "an integer");
}

bool ScriptArgs::Number(size_t i, double& out) const {
  if (Missing(i, "a number")) return false;
  return ParseNumber(words_[i], out) || Bad(i, "a number");
}

bool ScriptArgs::Float(size_t i, float& out) const {
  double d;
  if (!Number(i, d)) return false;
  out = static_cast<float>(d);
  return true;
}

bool ScriptArgs::Bool(size_t i, bool& out) const {
  if (Missing(i, "true or false")) return false;
  const std::string& w = words_[i];
  if (w == "true" || w == "on" || w == "down" || w == "1") return out = true, true;
  if (w == "false" || w == "off" || w == "up" || w == "0") return out = false, true;
  return Bad(i, "true or false");
}

bool ScriptArgs::Choice(size_t i, const std::vector<std::string>& choices, size_t& out) const {
  std::string list;
  // Built up front because both failure messages show it, for example "off|on".
  for (size_t k = 0; k < choices.size(); ++k) list += (k ? "|" : "") + choices[k];
  if (Missing(i, list.c_str())) return false;
  for (size_t k = 0; k < choices.size(); ++k)
    if (words_[i] == choices[k]) return out = k, true;
  return Bad(i, list);
}

bool ScriptArgs::Member(size_t i, MemberPath& out) const {
  if (Missing(i, "PATH:Type.Member")) return false;
  const std::string& w = words_[i];
  // The last colon and the first dot after it divide the word, so the path may contain both:
  // "/A.1/B:Timer.left" gives "/A.1/B", "Timer" and "left". An empty type or member is refused.
  size_t colon = w.rfind(':');
  size_t dot = colon == std::string::npos ? std::string::npos : w.find('.', colon);
  if (dot == std::string::npos || dot == colon + 1 || dot + 1 == w.size()) return Bad(i, "PATH:Type.Member");
  out = {w.substr(0, colon), w.substr(colon + 1, dot - colon - 1), w.substr(dot + 1)};
  return true;
}

bool ScriptArgs::Compare(size_t from, Comparison& out) const {
  // A start past the end gives an empty list, which Comparison::Parse rejects with its general
  // message.
  std::vector<std::string> rest(words_.begin() + static_cast<long>(std::min(from, words_.size())), words_.end());
  std::string why;
  if (Comparison::Parse(rest, out, why)) return true;
  error_ = verb_ + ": " + why;
  return false;
}

size_t ScriptArgs::ComparisonWords() const {
  static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">="};
  // An operator counts when it is next to last: "Timer >= 3" gives 2, "/A 5" gives 1.
  if (words_.size() >= 2)
    for (const char* op : kOps)
      if (words_[words_.size() - 2] == op) return 2;
  return words_.empty() ? 0 : 1;
}

}  // namespace hr
