#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nrbf/NrbfInput.h"
#include "platform/nrbf/NrbfObjects.h"

namespace hr {

// Parses an MS-NRBF stream into its object table. Accepts the records a class of strings, int32s,
// a string, a float and their generic lists need (header, library, class records with member
// types, strings, member references, nulls, single-dimension string and int32 arrays, message end)
// and refuses anything else, any length that exceeds what is left of the stream, and any byte after
// the message end.
class NrbfParser {
 public:
  // Caps on record counts; such a class needs three class records and two arrays.
  static constexpr std::size_t kMaxClasses = 8;
  static constexpr std::size_t kMaxArrays = 8;
  static constexpr std::size_t kMaxLibraries = 8;
  static constexpr std::int32_t kMaxMembers = 16;

  explicit NrbfParser(std::span<const std::uint8_t> bytes);

  // False when the stream is malformed, truncated or holds unsupported records.
  bool Parse(NrbfObjects& objects);

 private:
  bool Header();
  bool TopLevelRecord(std::uint8_t type);
  bool Library();
  bool ClassRecord(bool system);
  bool AdditionalInfo(NrbfObjects::Member& member);
  bool MemberValue(const NrbfObjects::Member& member, NrbfObjects::Value& value);
  bool ReferenceValue(NrbfObjects::Value& value, bool inlineString);
  bool StringArray();
  bool StringArrayEntry(NrbfObjects::StringArray& array, std::int64_t& filled, bool& sawNull);
  std::int64_t NullRun(std::uint8_t type);
  bool IntArray();
  bool InlineString(std::int32_t& id);

  NrbfInput in_;
  NrbfObjects* objects_ = nullptr;
};

}  // namespace hr
