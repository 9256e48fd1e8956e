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
    void byte(std::uint8_t value) { bytes_.push_back(value); }
    void record(nrbf::RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void binaryType(nrbf::BinaryType type) { byte(static_cast<std::uint8_t>(type)); }
    void primitiveType(nrbf::PrimitiveType type) { byte(static_cast<std::uint8_t>(type)); }
    void int32(std::int32_t value);
    void single(float value);
    // LengthPrefixedString: 7-bit encoded byte count, then the bytes as given (UTF-8).
    void string(std::string_view text);
    void raw(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    std::vector<std::uint8_t> release() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace hr
