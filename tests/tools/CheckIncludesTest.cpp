// tools/check_includes.py on small trees: a tree that keeps the layering passes; each broken rule
// fails, naming the file, the include and the rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/TestEngine.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

// Runs the include checker as a child process over a small source tree and judges it by exit code
// and printed text. SetUp writes a tree that obeys the rules, Run starts the script and fills
// `out`, and the tests read `out` after it. The second test breaks one rule at a time and puts the
// tree back before the next case, so each failure comes from that case alone.
std::string Tool() { return (fs::path(HR_TEST_DIR).parent_path() / "tools" / "check_includes.py").string(); }

class CheckIncludesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so a machine without python3
    // reports a skip rather than failures.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    // Every allowed kind of include once.
    tree.Write("src/platform/core/Object.h", "#pragma once\n#include <string>\n");
    tree.Write("src/platform/core/Engine.cpp", "#include \"Object.h\"\n#include \"platform/core/Object.h\"\n");
    tree.Write("src/platform/scene/Asset.h", "#include \"platform/core/Object.h\"\n");
    tree.Write("src/platform/device/DataFolder.cpp", "#include <SDL.h>\n");
    tree.Write("src/platform/physics/Box2DBridge.h", "#include <box2d/box2d.h>\n#include \"platform/scene/Asset.h\"\n");
    tree.Write("src/platform/physics/Rigidbody2D.h", "#include \"platform/scene/Asset.h\"\n");
    // A .cpp in the physics folder may include Box2D and the bridge header, while Rigidbody2D.h
    // above stays free of both, which lets Button.cpp include it.
    tree.Write("src/platform/physics/Rigidbody2D.cpp", "#include <box2d/box2d.h>\n#include \"Box2DBridge.h\"\n");
    tree.Write("src/state/GameData.cpp", "#include \"platform/scene/Asset.h\"\n");
    tree.Write("src/frontend/Button.cpp", "#include \"state/GameData.h\"\n#include \"platform/physics/Rigidbody2D.h\"\n");
    tree.Write("app/main.cpp", "#include \"platform/app/AppRunner.h\"\n#include \"frontend/Button.h\"\n");
  }
  // Exit code of the check; its output in `out`.
  int Run() {
    // Standard error is merged in, so `out` holds messages from either stream, and a passing run
    // must leave both empty.
    std::string cmd = "python3 " + Tool() + " " + tree.path() + " 2>&1";
    out.clear();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    // A child ended by a signal gives -1, as does a failed popen, so neither can match the
    // expected 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  test::TempDir tree;
  std::string out;
};

TEST_F(CheckIncludesTest, ATreeThatKeepsTheRulesPasses) {
  EXPECT_EQ(Run(), 0) << out;
  EXPECT_EQ(out, "");
}

TEST_F(CheckIncludesTest, EachBrokenRuleFailsNamingFileIncludeAndRule) {
  struct Case {
    const char* file;
    const char* text;
    const char* expect;  // part of the one error line
  };
  // Each text breaks one rule. Where a line number is expected it is that of the include:
  // Transform.cpp has a comment first, so its error says :2.
  const Case cases[] = {
      {"src/platform/core/GameObject.cpp", "#include \"platform/scene/Asset.h\"\n",
       "src/platform/core/GameObject.cpp:1: #include \"platform/scene/Asset.h\": platform/core (layer 0) may include only lower layers, and platform/scene is layer 3"},
      // A relative path is followed to the folder it reaches.
      {"src/platform/core/Transform.cpp", "// pose\n#include \"../scene/Asset.h\"\n",
       "src/platform/core/Transform.cpp:2: #include \"../scene/Asset.h\": platform/core (layer 0)"},
      // Two folders on one layer do not include each other.
      {"src/platform/audio/Mixer.cpp", "#include \"platform/render/Graphics.h\"\n",
       "platform/audio (layer 5) may include only lower layers, and platform/render is layer 5"},
      {"src/platform/ui/Text.cpp", "#include \"state/GameData.h\"\n", "never includes game code (state)"},
      {"src/state/Clock.cpp", "#include <SDL.h>\n", "src/state/Clock.cpp:1: #include <SDL.h>: only src/platform includes SDL"},
      {"app/main.cpp", "#include <SDL2/SDL_ttf.h>\n", "app/main.cpp:1: #include <SDL2/SDL_ttf.h>: only src/platform includes SDL"},
      {"src/platform/render/Window.cpp", "#include <box2d/box2d.h>\n", "Box2D is included only by src/platform/physics .cpp files"},
      {"src/platform/physics/Collider2D.h", "#include <box2d/b2_body.h>\n", "src/platform/physics/Collider2D.h:1: #include <box2d/b2_body.h>: Box2D"},
      // The internal header carries Box2D with it.
      {"src/platform/physics/Joint2D.h", "#include \"Box2DBridge.h\"\n",
       "src/platform/physics/Joint2D.h:1: #include \"Box2DBridge.h\": src/platform/physics/Box2DBridge.h brings Box2D in"},
      {"src/scenery/Track.cpp", "#include \"platform/physics/Box2DBridge.h\"\n", "only src/platform/physics .cpp files include it"},
      {"src/cockpit/Shop.cpp", "#include \"state/GameData.h\"\n", "src/cockpit/Shop.cpp: folder cockpit has no layer"},
      {"src/state/Load.cpp", "#include \"frontend/Button.h\"\n", "state (layer 8) may include only lower layers, and frontend is layer 9"},
  };
  for (const Case& c : cases) {
    test::TempDir saved;  // the file as it was, put back after the case
    // app/main.cpp is already in the tree and must be restored; the other case files are new and
    // are removed afterwards.
    const bool existed = fs::exists(tree / c.file);
    if (existed) fs::copy_file(tree / c.file, saved / "f");
    tree.Write(c.file, c.text);
    // These are EXPECT checks, so a failed case still reaches the restore step below and does not
    // spoil the next one.
    EXPECT_EQ(Run(), 1) << c.file;
    EXPECT_NE(out.find(c.expect), std::string::npos) << out;
    EXPECT_NE(out.find("1 include rule(s) broken"), std::string::npos) << out;
    if (existed) fs::copy_file(saved / "f", tree / c.file, fs::copy_options::overwrite_existing);
    else fs::remove(tree / c.file);
  }
  // Shows the tree is back in order. Removal takes only the files, so emptied folders such as
  // src/cockpit remain and must not count as errors.
  EXPECT_EQ(Run(), 0) << out;
}

}  // namespace
}  // namespace hr
