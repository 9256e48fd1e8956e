#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hr {

// The backup record kept in the backup file: the game variables as two parallel lists, the
// scrambled cash and the play time. Stored as one MS-NRBF class record.
struct ReserveData {
  std::vector<std::string> DataKey;
  std::vector<int32_t> DataValue;
  std::string Cypher;
  float PlayTime = 0;  // seconds

  // The file's bytes; nullopt when a text cannot be stored (not UTF-8, too long).
  std::optional<std::vector<uint8_t>> ToBytes() const;
  // nullopt when the bytes are not a readable backup record, or its play time is not a finite
  // number of seconds (such a file counts as missing).
  static std::optional<ReserveData> FromBytes(std::span<const uint8_t> bytes);

  // Whole-file access; reading a missing, oversized or unreadable file yields nullopt, with the
  // reason in `error` when a file is there (empty when it is missing). Reading and writing share
  // one size limit: a record too large to read back is not written.
  static std::optional<ReserveData> ReadFile(const std::string& path, std::string* error = nullptr);
  bool WriteFile(const std::string& path, std::string* error = nullptr) const;

  // The record of the current game state / loading one into it (a fresh table, up to the
  // shorter of the two lists).
  static ReserveData FromGame();
  void ApplyToGame() const;
};

}  // namespace hr
