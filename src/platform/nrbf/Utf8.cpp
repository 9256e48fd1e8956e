#include "platform/nrbf/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace hr {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// Length of the sequence starting with lead byte c and the smallest code point it may encode;
// 0 for a byte that cannot start a sequence.
std::size_t SequenceLength(unsigned char c, std::uint32_t& minimum) {
  if (c < 0x80u) {
    minimum = 0;
    return 1;
  }
  if ((c & 0xE0u) == 0xC0u) {
    minimum = 0x80u;
    return 2;
  }
  if ((c & 0xF0u) == 0xE0u) {
    minimum = 0x800u;
    return 3;
  }
  if ((c & 0xF8u) == 0xF0u) {
    minimum = 0x10000u;
    return 4;
  }
  return 0;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::uint32_t minimum = 0;
    const std::size_t length = SequenceLength(lead, minimum);
    if (length == 0 || length > text.size() - i) return false;
    if (length == 1) {
      ++i;
      continue;
    }
    std::uint32_t code = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if (!IsContinuation(c)) return false;
      code = (code << 6) | (c & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFFu || (code >= 0xD800u && code <= 0xDFFFu)) return false;
    i += length;
  }
  return true;
}

}  // namespace hr
