/*
 * Decodes little-endian numbers and length-prefixed texts from a buffer it does not own. Reads go
 * through Take, which checks the remaining bytes before it advances. A failure sticks: ok_ turns
 * false and the position jumps to the end, so later values come out as zero or empty and a caller
 * can check once after several reads.
 */
#include "platform/nrbf/NrbfInput.h"

#include <bit>

#include "platform/nrbf/Utf8.h"

namespace hr {

NrbfInput::NrbfInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

void NrbfInput::Fail() {
  ok_ = false;
  pos_ = bytes_.size();
}

std::span<const std::uint8_t> NrbfInput::Take(std::size_t count) {
  if (count > remaining()) {
    Fail();
    return {};
  }
  const auto view = bytes_.subspan(pos_, count);
  pos_ += count;
  return view;
}

std::uint8_t NrbfInput::Byte() {
  const auto view = Take(1);
  return view.empty() ? 0 : view[0];
}

std::int32_t NrbfInput::Int32() {
  const auto view = Take(4);
  if (view.empty()) return 0;
  const std::uint32_t value = std::uint32_t{view[0]} | (std::uint32_t{view[1]} << 8) |
                              (std::uint32_t{view[2]} << 16) | (std::uint32_t{view[3]} << 24);
  return static_cast<std::int32_t>(value);
}

float NrbfInput::Single() { return std::bit_cast<float>(static_cast<std::uint32_t>(Int32())); }

std::int32_t NrbfInput::LengthPrefix() {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    const std::uint8_t b = Byte();
    if (!ok_) return 0;
    // The fifth byte carries only the top bits of a non-negative 31-bit length.
    if (shift == 28 && b > 0x07u) break;
    value |= std::uint32_t{b & 0x7Fu} << shift;
    // Bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
    if ((b & 0x80u) == 0) return static_cast<std::int32_t>(value);
  }
  Fail();
  return 0;
}

std::string_view NrbfInput::String() {
  const std::int32_t length = LengthPrefix();
  const auto view = Take(static_cast<std::size_t>(length));
  // A zero length also gives an empty view, so only ok_ tells failure apart.
  if (!ok_) return {};
  const std::string_view text(reinterpret_cast<const char*>(view.data()), view.size());
  // Later stages store these texts as JSON, which needs valid UTF-8.
  if (!Utf8::IsValid(text)) {
    Fail();
    return {};
  }
  return text;
}

}  // namespace hr
