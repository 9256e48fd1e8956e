#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/NrbfFormat.h"

namespace hr {

// Appends MS-NRBF primitives (little-endian) to a byte buffer.
class NrbfOutput {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Record(nrbf::RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Type(nrbf::BinaryType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Primitive(nrbf::PrimitiveType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Int32(std::int32_t value);
  void Single(float value);
  // LengthPrefixedString: 7-bit encoded byte count, then the bytes as given (UTF-8).
  void String(std::string_view text);
  void Raw(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

  std::vector<std::uint8_t> Release() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace hr
