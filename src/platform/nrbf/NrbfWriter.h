#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/nrbf/NrbfLayout.h"
#include "platform/nrbf/NrbfRecord.h"

namespace hr {

// Writes one NrbfRecord as a complete MS-NRBF stream, laid out as the .NET BinaryFormatter lays out
// the same class: header, library, the class record, the two generic lists (items array, size,
// version), their arrays, message end. Each list's items array is exactly as long as the list.
class NrbfWriter {
 public:
  explicit NrbfWriter(NrbfLayout layout);

  // nullopt when a string is not valid UTF-8 or too long for the format: the reader would
  // refuse such a file, so none is produced.
  std::optional<std::vector<std::uint8_t>> Write(const NrbfRecord& record) const;

 private:
  NrbfLayout layout_;
};

}  // namespace hr
