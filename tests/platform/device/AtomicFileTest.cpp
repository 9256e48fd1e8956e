// Whole-file reads and atomic writes: replacement, the backup copy, and files that must be
// refused without reading them (pipes, devices, folders, files over the limit).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/device/AtomicFile.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, WriteReplacesWholeFiles) {
  test::TempDir dir;
  const std::vector<uint8_t> first(1000, 0xAB);
  ASSERT_TRUE(AtomicFile::Write(dir / "GD", first));
  EXPECT_EQ(AtomicFile::ReadBytes(dir / "GD"), first);
  ASSERT_TRUE(AtomicFile::Write(dir / "GD", std::string_view("abc")));
  std::string text;
  ASSERT_TRUE(AtomicFile::Read(dir / "GD", text));
  EXPECT_EQ(text, "abc");
  // An empty file is a valid result: ReadBytes must return an engaged optional holding no bytes,
  // which differs from the empty optional of a failed read.
  ASSERT_TRUE(AtomicFile::Write(dir / "GD", std::vector<uint8_t>{}));
  EXPECT_EQ(AtomicFile::ReadBytes(dir / "GD"), std::vector<uint8_t>{});
  EXPECT_FALSE(fs::exists(dir / "GD.tmp"));
}

TEST(AtomicFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  test::TempDir dir;
  fs::create_directory(dir / "folder");
  std::string error;
  // The target is a folder, so the temporary file beside it can still be created and the failure
  // comes at the replacing step. With the parent folder missing, as in the second half, the write
  // already stops at creating the temporary file, hence the other message.
  EXPECT_FALSE(AtomicFile::Write(dir / "folder", std::string_view("x"), "", &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_FALSE(fs::exists(dir / "folder.tmp"));
  EXPECT_FALSE(AtomicFile::Write(dir / "missing/GD", std::string_view("x"), "", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(AtomicFileTest, AStalePipeAsTheTemporaryFileDoesNotBlockAWrite) {
  test::TempDir dir;
  // Opening a pipe for writing waits until a reader comes, and here none ever does, so the write
  // runs under a time limit.
  ASSERT_EQ(::mkfifo((dir / "prefs.json.tmp").c_str(), 0600), 0);
  EXPECT_TRUE(test::FinishesWithin(5, [&] { return AtomicFile::Write(dir / "prefs.json", std::string_view("{}")); }));
  std::string text;
  ASSERT_TRUE(AtomicFile::Read(dir / "prefs.json", text));
  EXPECT_EQ(text, "{}");
}

TEST(AtomicFileTest, TheBackupCopyIsTheReplacedFile) {
  test::TempDir dir;
  const std::string path = dir / "prefs.json", bak = dir / "prefs.json.bak";
  ASSERT_TRUE(AtomicFile::Write(path, std::string_view("1"), bak));
  EXPECT_FALSE(AtomicFile::Exists(bak));  // nothing was replaced
  // This write moves "1" into the backup. The third write names no backup path, so the copy still
  // holds "1" and not "2".
  ASSERT_TRUE(AtomicFile::Write(path, std::string_view("2"), bak));
  ASSERT_TRUE(AtomicFile::Write(path, std::string_view("3")));  // no backup asked: it stays
  std::string text;
  ASSERT_TRUE(AtomicFile::Read(bak, text));
  EXPECT_EQ(text, "1");
  ASSERT_TRUE(AtomicFile::Read(path, text));
  EXPECT_EQ(text, "3");
}

TEST(AtomicFileTest, ReadRefusesWhatIsNotASmallEnoughRegularFile) {
  test::TempDir dir;
  ASSERT_TRUE(AtomicFile::Write(dir / "ten", std::vector<uint8_t>(10, 7)));
  // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9. A device
  // such as /dev/zero never reaches an end of file, so it has to be refused by its kind, not by
  // counting bytes.
  struct Case {
    std::string path;
    size_t maxBytes;
    const char* error;  // nullptr: read
  } cases[] = {
      {dir / "ten", 10, nullptr},
      {dir / "ten", 9, "larger than the limit of 9 bytes"},
      {dir / "none", 100, "missing"},
      {dir.path(), 100, "not a regular file"},
      {"/dev/zero", 100, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    auto bytes = AtomicFile::ReadBytes(c.path, c.maxBytes, &error);
    EXPECT_EQ(bytes.has_value(), c.error == nullptr);
    if (c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
}

// A pipe with no writer: a plain open would wait for one for ever.
TEST(AtomicFileTest, ReadRefusesAPipeWithoutBlocking) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "GD2024").c_str(), 0600), 0);
  EXPECT_TRUE(test::FinishesWithin(5, [&] {
    std::string error;
    // True only when the read failed for the expected reason, so a read that returns quickly with
    // an empty result does not pass.
    return !AtomicFile::ReadBytes(dir / "GD2024", 100, &error) && error == "not a regular file";
  }));
}

}  // namespace
}  // namespace hr
