/*
 * Converts the backup record between game state, bytes and a file. WriteFile encodes through
 * ToBytes and ReadFile decodes through FromBytes, both using the one Layout and the one size
 * limit. Game state is reached by way of SaveData, so the backup file and the save slots share the
 * same rules for filling and loading the variable table.
 */
#include "state/ReserveData.h"

#include <cmath>

#include "platform/device/AtomicFile.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "state/SaveData.h"

namespace hr {
namespace {

// Bytes of the file, both ways. A few hundred game variables take a few kilobytes; anything far
// larger is not ours.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

const NrbfLayout& Layout() {
  // The member names stand in the same order as the values ToBytes hands to the writer.
  static const NrbfLayout layout{"ReserveData",
                                 "HrBackup, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                                 {"DataKey", "DataValue", "Cypher", "PlayTime"}};
  return layout;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReserveData::ToBytes() const {
  return NrbfWriter(Layout()).Write({DataKey, DataValue, Cypher, PlayTime});
}

std::optional<ReserveData> ReserveData::FromBytes(std::span<const uint8_t> bytes) {
  auto record = NrbfReader(Layout()).Read(bytes);
  // NaN passes a test for "below 0", so isfinite is needed as well; a NaN play time would make
  // comparisons with the current one false.
  if (!record || !std::isfinite(record->number) || record->number < 0) return std::nullopt;
  return ReserveData{std::move(record->stringList), std::move(record->intList), std::move(record->text),
                     record->number};
}

std::optional<ReserveData> ReserveData::ReadFile(const std::string& path, std::string* error) {
  // Cleared first, so that an empty text after a nullopt means there was no file.
  if (error) error->clear();
  if (!AtomicFile::Exists(path)) return std::nullopt;
  std::string why;
  auto bytes = AtomicFile::ReadBytes(path, kMaxFileBytes, &why);
  auto record = bytes ? FromBytes(*bytes) : std::nullopt;
  if (!record) Fail(error, bytes ? "not a backup record" : why);
  return record;
}

bool ReserveData::WriteFile(const std::string& path, std::string* error) const {
  auto bytes = ToBytes();
  if (!bytes) return Fail(error, "a text cannot be stored");
  // Checked before the write, so an oversized record leaves the existing file untouched.
  if (bytes->size() > kMaxFileBytes)
    return Fail(error, std::to_string(bytes->size()) + " bytes, over the limit of " + std::to_string(kMaxFileBytes));
  return AtomicFile::Write(path, *bytes, "", error);
}

ReserveData ReserveData::FromGame() {
  SaveData s = SaveData::FromGame();
  return {std::move(s.DataKey), std::move(s.DataValue), std::move(s.Cypher), s.PlayTime};
}

void ReserveData::ApplyToGame() const {
  SaveData s;
  s.DataKey = DataKey;
  s.DataValue = DataValue;
  s.Cypher = Cypher;
  s.PlayTime = PlayTime;
  s.ApplyToGame();
}

}  // namespace hr
