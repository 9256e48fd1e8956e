#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/Comparison.h"

namespace hr {

// "PATH:Type.Member": an object path, a component type and one of its fields or operations.
struct MemberPath {
  std::string path, type, member;
};

// The words after a script command's verb, with typed reads shared by every command. A read
// that fails leaves a reason in error() naming the verb and the word.
class ScriptArgs {
 public:
  ScriptArgs(std::string verb, std::vector<std::string> words);

  const std::string& verb() const { return verb_; }
  size_t size() const { return words_.size(); }
  const std::string& operator[](size_t i) const { return words_[i]; }
  const std::vector<std::string>& words() const { return words_; }
  // Words [from, to) as their own arguments (to past the end: all the rest).
  ScriptArgs Slice(size_t from, size_t to = SIZE_MAX) const;
  // The words joined by spaces.
  std::string Joined() const;

  bool Int(size_t i, int32_t& out) const;
  bool Number(size_t i, double& out) const;
  bool Float(size_t i, float& out) const;
  // true/false, on/off, down/up, 1/0.
  bool Bool(size_t i, bool& out) const;
  // One of the listed words.
  bool Choice(size_t i, const std::vector<std::string>& choices, size_t& out) const;
  bool Member(size_t i, MemberPath& out) const;
  // The words from `from` on as a comparison ("V", "OP V", "~V±T").
  bool Compare(size_t from, Comparison& out) const;
  // Number of trailing words that form the comparison of an expectation (1, or 2 after an
  // operator word).
  size_t ComparisonWords() const;

  const std::string& error() const { return error_; }

  // The number parsers alone, for callers with a single text.
  static bool ParseInt(const std::string& s, int32_t& out);
  static bool ParseNumber(const std::string& s, double& out);

 private:
  bool Missing(size_t i, const char* what) const;
  bool Bad(size_t i, const std::string& what) const;

  std::string verb_;
  std::vector<std::string> words_;
  mutable std::string error_;
};

}  // namespace hr
