#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/device/AtomicFile.h"
#include "platform/nrbf/NrbfLayout.h"
#include "platform/nrbf/NrbfRecord.h"

namespace hr::test {

// The backup record's layout, as the reference fixtures carry it.
inline NrbfLayout BackupLayout() {
  return {"ReserveData",
          "HrBackup, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
          {"DataKey", "DataValue", "Cypher", "PlayTime"}};
}

inline std::vector<std::uint8_t> Fixture(const std::string& name) {
  const auto bytes = AtomicFile::ReadBytes(std::string(HR_TEST_DIR) + "/fixtures/nrbf/" + name);
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// Files the .NET BinaryFormatter wrote (tools/nrbf-reference) and what they hold.
struct FixtureCase {
  const char* name;
  NrbfRecord expected;
  bool exactCapacity;  // items arrays exactly as long as the lists, as NrbfWriter writes them
};

inline std::vector<FixtureCase> FixtureCases() {
  NrbfRecord many{{}, {}, "x9", 86400.25f};
  for (int i = 0; i < 300; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "Key%03d", i);
    many.stringList.emplace_back(key);
    many.intList.push_back(i * 7 - 1000);
  }
  return {
      {"empty.bin", {{}, {}, "", 0.0f}, true},
      {"one.bin", {{"Level"}, {3}, "abc", 12.5f}, true},
      {"many.bin", many, true},
      {"non-ascii.bin",
       {{"Größe", "速度", "😀 key", "", std::string(200, 'k')}, {-1, 0, 1, INT_MIN, INT_MAX}, "é€", 0.001f},
       true},
      {"null-text.bin", {{"A"}, {1}, "", 5.0f}, false},
      // Items arrays longer than the lists: one null slot and a stale integer, a null run of 45
      // (ObjectNullMultiple256) and of 998 (ObjectNullMultiple).
      {"capacity-one-null.bin", {{"A", "B", "C"}, {10, 20, 30}, "c", 99.5f}, false},
      {"capacity-null-run.bin", {{"P0", "P1", "P2", "P3", "P4"}, {0, 1, 2, 3, 4}, "c", 1.0f}, false},
      {"capacity-long-null-run.bin", {{"W0", "W1"}, {7, 8}, "c", 2.0f}, false},
      // One string instance as the text and twice in the list: member references.
      {"shared-strings.bin", {{"Shared", "Other", "Shared"}, {1, 2, 3}, "Shared", 3.0f}, false},
  };
}

}  // namespace hr::test
