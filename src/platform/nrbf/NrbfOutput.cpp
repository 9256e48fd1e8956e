/*
 * Splits numbers and string lengths into bytes by shifting, so the result does not depend on the
 * host's byte order.
 */
#include "platform/nrbf/NrbfOutput.h"

#include <bit>

namespace hr {

void NrbfOutput::Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
}

void NrbfOutput::Single(float value) {
  Int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

void NrbfOutput::String(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80u) {
    // The high bit says that more follows: length 300 gives 0xAC, then 0x02.
    Byte(static_cast<std::uint8_t>(length | 0x80u));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace hr
