// libFuzzer target for the JSON save-record reader: any text must be read or refused without a
// crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "state/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hr::SaveData record;
  hr::SaveData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), record);
  return 0;
}
