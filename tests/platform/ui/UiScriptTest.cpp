// The UI automation commands, run as a player's script through the game's own command line on
// a small test screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestEngine.h"

namespace hr::test {
namespace {

// Runs the game as a child process on one script file and hands back its exit code with everything
// it printed. RunScript gives each run its own data folder and sends both output streams to one
// file there, which it reads once the command has ended. The tests then check the code and search
// the text.
struct ScriptResult {
  int rc;
  std::string out;
};

ScriptResult RunScript(const std::string& script) {
  TempDir dir;
  std::string out = dir / "out.txt";
  std::string cmd = std::string(HR_HAULROAD_EXE) + " --headless --assets " + HR_TEST_DIR + "/fixtures/ui --data-dir " +
                    dir.path() + " --script " + HR_TEST_DIR + "/scripts/ui/" + script + " > " + out + " 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  // A command that did not exit normally gives -1, which cannot pass for success.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

TEST(UiScriptTest, TapPressReleaseSliderDragAndExpectText) {
  ScriptResult r = RunScript("controls.script");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_NE(r.out.find("ok text /Canvas/Label \"Tapped\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
}

TEST(UiScriptTest, CoveredControlFailsWithTheCover) {
  ScriptResult r = RunScript("covered.script");
  EXPECT_NE(r.rc, 0);
  EXPECT_NE(r.out.find("ok touch /Canvas/CoveredButton \"covered by /Overlay/Cover\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("FAIL tap /Canvas/CoveredButton: covered by /Overlay/Cover"), std::string::npos) << r.out;
  // First and last find agree when the word occurs once or not at all.
  EXPECT_EQ(r.out.find("Wrong"), r.out.rfind("Wrong")) << "the script stopped at the failed tap";
}

}  // namespace
}  // namespace hr::test
