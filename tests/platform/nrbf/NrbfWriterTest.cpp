/*
 * Checks the writer against the reader and against stored fixtures, all under one layout from the
 * test support. RoundTrip writes a record and reads it back, so a mistake shared by both sides
 * would pass there; the fixture test closes that gap by comparing raw bytes. Refusal shows as an
 * empty optional, which the last test looks for.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <limits>
#include <random>
#include <string>

#include "NrbfTestSupport.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace hr {
namespace {

NrbfRecord RoundTrip(const NrbfRecord& record) {
  const auto bytes = NrbfWriter(test::BackupLayout()).Write(record);
  EXPECT_TRUE(bytes.has_value());
  // A failed write skips the read, and either failure yields a default record, so callers compare
  // a value and never touch an empty optional.
  const auto read = bytes ? NrbfReader(test::BackupLayout()).Read(*bytes) : std::nullopt;
  EXPECT_TRUE(read.has_value());
  return read.value_or(NrbfRecord{});
}

// Keys of every UTF-8 length, and long enough for two- and three-byte length prefixes.
NrbfRecord LargeRecord() {
  std::mt19937 random(7);
  const char* pieces[] = {"a", "é", "速", "😀", "_", "Z"};
  NrbfRecord record;
  for (int i = 0; i < 1000; ++i) {
    std::string key;
    // The first key has 20000 pieces of at least one byte, past the 16383 bytes that a two-byte
    // prefix with seven bits per byte can state.
    const int length = i == 0 ? 20000 : static_cast<int>(random() % 200);
    for (int k = 0; k < length; ++k) key += pieces[random() % 6];
    record.stringList.push_back(key);
    record.intList.push_back(static_cast<std::int32_t>(random()));
  }
  record.text = "t";
  record.number = 123456.789f;
  return record;
}

TEST(NrbfWriter, RoundTripsThroughTheReader) {
  const NrbfRecord cases[] = {
      {},
      {{"Level"}, {3}, "abc", 12.5f},
      // The lists may differ in length; the record keeps both as they are.
      {{"a", "b", "c"}, {INT_MIN}, "", -0.0f},
      LargeRecord(),
  };
  for (const auto& record : cases) EXPECT_EQ(RoundTrip(record), record);
}

TEST(NrbfWriter, KeepsFloatBitsExactly) {
  const float values[] = {-0.0f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::max()};
  // NaN is unequal to itself and -0.0f equals 0.0f, so only the bit patterns can be compared.
  for (const float v : values)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(RoundTrip({{}, {}, "", v}).number),
              std::bit_cast<std::uint32_t>(v));
}

TEST(NrbfWriter, WritesTheBytesBinaryFormatterWrites) {
  for (const auto& c : test::FixtureCases()) {
    if (!c.exactCapacity) continue;
    SCOPED_TRACE(c.name);
    const auto expected = test::Fixture(c.name);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(NrbfWriter(test::BackupLayout()).Write(c.expected), expected);
  }
}

TEST(NrbfWriter, RefusesWhatTheReaderWouldRefuse) {
  const NrbfWriter writer(test::BackupLayout());
  EXPECT_FALSE(writer.Write({{"ok", "\xFF"}, {1, 2}, "", 0.0f}).has_value());
  EXPECT_FALSE(writer.Write({{}, {}, "\xED\xA0\x80", 0.0f}).has_value());  // a surrogate
}

}  // namespace
}  // namespace hr
