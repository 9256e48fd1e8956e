#pragma once
#include <string>
#include <string_view>

#include "platform/core/TypeInfo.h"

namespace hr {

// The JSON record serializer: a registered record's public fields by name, in declaration order,
// written as one compact object. Reading accepts what the writer produces; members that are
// absent keep their values and unknown members are ignored.
class JsonRecord {
 public:
  static std::string Write(const TypeInfo& type, const void* record);
  // False (record unchanged or partly read) when the text is not JSON, nests deeper than
  // JsonNesting::kMaxDepth or a member has the wrong type.
  static bool Read(const TypeInfo& type, void* record, std::string_view text);

  template <class T> static std::string ToJson(const T& r) { return Write(T::StaticType(), &r); }
  template <class T> static bool FromJson(std::string_view text, T& r) { return Read(T::StaticType(), &r, text); }
};

}  // namespace hr
