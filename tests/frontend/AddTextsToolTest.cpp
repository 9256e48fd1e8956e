// tools/add_texts.py, the way other screens add their texts: it must keep every other text,
// keep the order and form of the files, and write nothing when its input is wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/Content.h"
#include "platform/scene/Resources.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

// Runs the script as a child process on twelve small language files in a temporary folder, then
// reads those files back from disk. SetUp writes a fresh set for each test, Run hands the script
// one JSON input and returns its exit status, and File returns the resulting text. The tests
// compare whole files rather than parsed items, so a change of order or line breaks shows too.
std::string Tool() { return (fs::path(HR_TEST_DIR).parent_path() / "tools" / "add_texts.py").string(); }

class AddTextsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so without python3 the tests count as
    // skipped, not failed.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    for (int i = 0; i < 12; ++i)
      texts.Write("Content_" + std::to_string(i) + ".json",
                  "{\"Items\": [\n{\"Key\": \"wd_1\", \"Content\": \"backup " + std::to_string(i) +
                      "\"},\n{\"Key\": \"wd_13\", \"Content\": \"loan " + std::to_string(i) + "\"}\n]}\n");
  }
  // The script's output is discarded, so a failure shows only as a non-zero result.
  int Run(const std::string& input) {
    work.Write("in.json", input);
    std::string cmd = "python3 " + Tool() + " " + (work / "in.json") + " --text-dir " + texts.path() + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
  }
  std::string File(int i) const {
    std::string s;
    ReadTextFile(texts / ("Content_" + std::to_string(i) + ".json"), s);
    return s;
  }
  // Builds a JSON list with one text per language: Twelve("y") gives ["y0", "y1", ..., "y11"].
  static std::string Twelve(const std::string& stem) {
    std::string s = "[";
    for (int i = 0; i < 12; ++i) s += (i ? ", \"" : "\"") + stem + std::to_string(i) + "\"";
    return s + "]";
  }
  test::TempDir texts, work;
};

TEST_F(AddTextsToolTest, ReplacesInPlaceAppendsNewKeysAndKeepsOneItemALine) {
  // wd_13 already stands in the files and must keep its place; rcv_1 is new and goes last.
  ASSERT_EQ(Run("{\"wd_13\": " + Twelve("credit ") + ", \"rcv_1\": " + Twelve("Далее ") + "}"), 0);
  EXPECT_EQ(File(7),
            "{\"Items\": [\n"
            "{\"Key\": \"wd_1\", \"Content\": \"backup 7\"},\n"
            "{\"Key\": \"wd_13\", \"Content\": \"credit 7\"},\n"
            "{\"Key\": \"rcv_1\", \"Content\": \"Далее 7\"}\n"
            "]}\n");
  Content c;
  ASSERT_TRUE(Content::FromJson(File(11), c));
  ASSERT_EQ(c.Items.size(), 3u);
  EXPECT_EQ(c.Items[2].Content, "Далее 11");
}

TEST_F(AddTextsToolTest, WrongInputWritesNothing) {
  const std::string before = File(3);
  const char* bad[] = {
      "{\"x\": [\"only one\"]}",                        // not twelve texts
      "{\"x\": [\"a\", \"\", \"a\", \"a\", \"a\", \"a\", \"a\", \"a\", \"a\", \"a\", \"a\", \"a\"]}",  // an empty text
      "{\"x\": 1, ",                                     // not JSON
  };
  for (const char* input : bad) {
    EXPECT_NE(Run(input), 0) << input;
    EXPECT_EQ(File(3), before) << input;
  }
  // The input is valid this time. File 3 comes before the broken file 5, so a tool that wrote each
  // file as it went would already have changed it.
  texts.Write("Content_5.json", "{\"Items\": [{\"Key\": \"wd_1\"}]}");  // a broken language file
  EXPECT_NE(Run("{\"y\": " + Twelve("y") + "}"), 0);
  EXPECT_EQ(File(3), before);
}

}  // namespace
}  // namespace hr
