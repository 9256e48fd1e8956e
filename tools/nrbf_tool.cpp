// Writes and dumps backup records in the MS-NRBF format with the engine's own serializer, so the
// reference tool (tools/nrbf-reference) can check them against the .NET BinaryFormatter.
//
//   nrbf_tool write OUT TEXT NUMBER [KEY VALUE]...   NUMBER is a decimal float, VALUE an int32
//   nrbf_tool dump IN                                 prints the record, one field a line
#include <bit>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device/AtomicFile.h"
#include "platform/nrbf/NrbfLayout.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

hr::NrbfLayout BackupLayout() {
  return {"ReserveData",
          "HrBackup, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
          {"DataKey", "DataValue", "Cypher", "PlayTime"}};
}

std::optional<std::int32_t> ParseInt32(const char* text) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<float> ParseFloat(const char* text) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  if (end == text || *end != '\0') return std::nullopt;
  return value;
}

int Write(int argc, char** argv) {
  if (argc < 5 || (argc - 5) % 2 != 0) return 2;
  hr::NrbfRecord record;
  record.text = argv[3];
  const auto number = ParseFloat(argv[4]);
  if (!number) return 2;
  record.number = *number;
  for (int i = 5; i < argc; i += 2) {
    const auto value = ParseInt32(argv[i + 1]);
    if (!value) return 2;
    record.stringList.emplace_back(argv[i]);
    record.intList.push_back(*value);
  }
  const auto bytes = hr::NrbfWriter(BackupLayout()).Write(record);
  if (!bytes || !hr::AtomicFile::Write(argv[2], *bytes)) {
    std::fprintf(stderr, "nrbf_tool: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

// Same lines as the reference tool's dump: the float as its IEEE bits so both sides agree exactly.
int Dump(const char* path) {
  const auto bytes = hr::AtomicFile::ReadBytes(path);
  const auto record = bytes ? hr::NrbfReader(BackupLayout()).Read(*bytes) : std::nullopt;
  if (!record) {
    std::fprintf(stderr, "nrbf_tool: %s is unreadable\n", path);
    return 1;
  }
  std::printf("text\t%s\n", record->text.c_str());
  std::printf("number\t%08" PRIx32 "\n", std::bit_cast<std::uint32_t>(record->number));
  for (const auto& key : record->stringList) std::printf("key\t%s\n", key.c_str());
  for (const auto value : record->intList) std::printf("value\t%" PRId32 "\n", value);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  int status = 2;
  if (command == "write")
    status = Write(argc, argv);
  else if (command == "dump" && argc == 3)
    status = Dump(argv[2]);
  if (status == 2)
    std::fprintf(stderr,
                 "usage: nrbf_tool write OUT TEXT NUMBER [KEY VALUE]...\n"
                 "       nrbf_tool dump IN\n");
  return status;
}
