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
    void fail();

    std::uint8_t byte();
    std::int32_t int32();
    float single();
    // Raw bytes, viewed in place.
    std::span<const std::uint8_t> take(std::size_t count);
    // LengthPrefixedString: 7-bit encoded byte count (at most 5 bytes), then well-formed UTF-8.
    std::string_view string();

private:
    std::int32_t lengthPrefix();

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace hr
