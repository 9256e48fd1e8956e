// tools/check_generated.py on a copy of the source tree: it passes on the copy as it is, and a
// hand edit of a generated file (not of a hand-written one) and a file under a generator's names
// that it no longer writes fail it, each named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/scene/Resources.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

class GeneratedFilesCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path source = fs::path(HR_TEST_DIR).parent_path();
    for (const char* folder : {"tools", "assets", "docs"})
      fs::copy(source / folder, fs::path(tree.path()) / folder, fs::copy_options::recursive);
  }
  // Exit status of the check; its report in `report`.
  int Check() {
    std::string cmd = "python3 " + (tree / "tools/check_generated.py") + " --root " + tree.path() + " --haulroad " +
                      HR_HAULROAD_EXE + " > " + (out / "report.txt") + " 2>&1";
    int status = std::system(cmd.c_str());
    ReadTextFile(out / "report.txt", report);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Replace(const std::string& rel, const std::string& from, const std::string& to) {
    std::string text;
    ASSERT_TRUE(ReadTextFile(tree / rel, text)) << rel;
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << rel << " has no " << from;
    text.replace(at, from.size(), to);
    std::ofstream(tree / rel, std::ios::binary) << text;
  }
  test::TempDir tree, out;
  std::string report;
};

TEST_F(GeneratedFilesCheckTest, PassesOnTheTreeAndNamesAHandEditedGeneratedFileAndARetiredOne) {
  ASSERT_EQ(Check(), 0) << report;

  Replace("assets/templates/Look_Vehicle_0.json", "\"sortingOrder\": -1", "\"sortingOrder\": -2");
  Replace("assets/scenes/Garage.json", "\"Camera\"", "\"Camera\" ");  // hand-written: not the check's business
  std::ofstream(tree / "assets/sprites/veh_retired.json") << "{}";       // a generator's name it no longer writes
  EXPECT_EQ(Check(), 1) << report;
  EXPECT_NE(report.find("2 problems with generated files"), std::string::npos) << report;
  EXPECT_NE(report.find("assets/sprites/veh_retired.json: owned by tools/garage_art.py, which no longer writes it"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("assets/templates/Look_Vehicle_0.json: differs from what tools/garage_art.py writes"),
            std::string::npos)
      << report;
}

}  // namespace
}  // namespace hr
