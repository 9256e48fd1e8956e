/*
 * Checks that byte files are replaced as a whole and read back unchanged, and that failures are
 * reported without leaving a temporary file behind. The fixture gives each test a fresh folder and
 * removes it afterwards, so tests share no files. Reads report refusal through an empty optional,
 * which the tests keep apart from an empty file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/nrbf/DataFile.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

class DataFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hr-datafile-XXXXXX").string();
    // mkdtemp writes the generated name over the X characters in place, so the pattern has to be a
    // mutable string and is copied to folder_ only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const char* name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(DataFileTest, ReplaceWritesAndOverwritesWholeFiles) {
  const std::vector<std::uint8_t> first(1000, 0xAB);
  const std::vector<std::uint8_t> second = {1, 2, 3};
  ASSERT_TRUE(DataFile::Replace(path("GD"), first));
  EXPECT_EQ(DataFile::Read(path("GD")), first);
  ASSERT_TRUE(DataFile::Replace(path("GD"), second));
  EXPECT_EQ(DataFile::Read(path("GD")), second);
  EXPECT_FALSE(fs::exists(path("GD.tmp")));
}

TEST_F(DataFileTest, FailedReplaceLeavesNoTemporaryFile) {
  fs::create_directory(path("folder"));
  EXPECT_FALSE(DataFile::Replace(path("folder"), std::vector<std::uint8_t>{1}));
  EXPECT_TRUE(fs::is_directory(path("folder")));
  EXPECT_FALSE(fs::exists(path("folder.tmp")));
  EXPECT_FALSE(DataFile::Replace(path("missing/GD"), std::vector<std::uint8_t>{1}));
}

TEST_F(DataFileTest, ReadRefusesMissingOversizedAndNonRegularFiles) {
  EXPECT_FALSE(DataFile::Read(path("none")).has_value());
  EXPECT_FALSE(DataFile::Read(folder_.string()).has_value());
  ASSERT_TRUE(DataFile::Replace(path("ten"), std::vector<std::uint8_t>(10, 7)));
  EXPECT_TRUE(DataFile::Read(path("ten"), 10).has_value());
  // The limit is inclusive: ten bytes are read with a limit of 10 and refused with 9.
  EXPECT_FALSE(DataFile::Read(path("ten"), 9).has_value());
  ASSERT_TRUE(DataFile::Replace(path("zero"), std::vector<std::uint8_t>{}));
  EXPECT_EQ(DataFile::Read(path("zero")), std::vector<std::uint8_t>{});
}

}  // namespace
}  // namespace hr
