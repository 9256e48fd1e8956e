#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/nrbf/NrbfLayout.h"
#include "platform/nrbf/NrbfRecord.h"

namespace hr {

// Reads one NrbfRecord from a complete MS-NRBF stream: the root object must be a class record
// named as the layout says, with its four members named and typed as the layout says. Accepts what
// NrbfWriter writes and what the .NET BinaryFormatter writes for the same class (items arrays longer
// than the list, padded with null records; strings shared by reference). A list's size decides how
// many items count. A null text reads as empty; the library name is not checked.
class NrbfReader {
 public:
  explicit NrbfReader(NrbfLayout layout);

  // nullopt when the stream is truncated, malformed, of another layout or its shared strings
  // would expand to more than four times its size.
  std::optional<NrbfRecord> Read(std::span<const std::uint8_t> bytes) const;

 private:
  NrbfLayout layout_;
};

}  // namespace hr
