#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace hr {

// Bounded little-endian cursor over an MS-NRBF stream. A read past the end, or a malformed
// length-prefixed string, fails the cursor for good: it then reports nothing left and every further
// read yields zero or empty, so callers check ok() once their decision is made.
class NrbfInput {
 public:
  explicit NrbfInput(std::span<const std::uint8_t> bytes);

  bool ok() const { return ok_; }
  std::size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
  void Fail();

  std::uint8_t Byte();
  std::int32_t Int32();
  float Single();
  // Raw bytes, viewed in place.
  std::span<const std::uint8_t> Take(std::size_t count);
  // LengthPrefixedString: 7-bit encoded byte count (at most 5 bytes), then well-formed UTF-8.
  std::string_view String();

 private:
  std::int32_t LengthPrefix();

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace hr
