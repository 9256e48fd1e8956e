// libFuzzer target for the MS-NRBF reader: any input must be read or refused without a crash, and
// whatever is read must write back and read again to the same record.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

hr::NrbfLayout BackupLayout() {
  return {"ReserveData",
          "HrBackup, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
          {"DataKey", "DataValue", "Cypher", "PlayTime"}};
}

// NaN is a valid number here, so compare its bits.
bool Same(const hr::NrbfRecord& a, const hr::NrbfRecord& b) {
  return a.stringList == b.stringList && a.intList == b.intList && a.text == b.text &&
         std::bit_cast<std::uint32_t>(a.number) == std::bit_cast<std::uint32_t>(b.number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const hr::NrbfReader reader(BackupLayout());
  static const hr::NrbfWriter writer(BackupLayout());
  const auto record = reader.Read({data, size});
  if (!record) return 0;
  const auto bytes = writer.Write(*record);
  if (!bytes) __builtin_trap();
  const auto again = reader.Read(*bytes);
  if (!again || !Same(*again, *record)) __builtin_trap();
  return 0;
}
