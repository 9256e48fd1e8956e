// Script commands run in-process on objects made by the test: values read by expect, until and
// print; @Type paths; counts; calls of several arguments; field writes; positions; play state;
// keys and controller input; the process's CPU and the drawn size.
#include <gtest/gtest.h>

#include "platform/automation/ScriptRunner.h"
#include "platform/device/ButtonInput.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Reflect.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {

// Counts its updates; Set takes one argument of each kind a call can pass.
class ScriptProbe : public Component {
  HR_COMPONENT(ScriptProbe)

 public:
  // Counts updates since the probe was made or a test last reset it, so its value tells how many
  // frames a script really ran.
  int32_t Ticks = 0;
  int32_t Level = 0;
  float Rate = 0;
  bool Flag = false;
  std::string Label;
  Vector2 Offset;
  // Holds only the latest Update's reading. It is overwritten each time, so a script must read it
  // right after the frame it asks about.
  bool keyDownSeen = false;
  void Update() override {
    ++Ticks;
    keyDownSeen = ButtonInput::Get().keyDown("space");
  }
  void Set(int32_t level, float rate, bool flag, std::string label) { Level = level, Rate = rate, Flag = flag, Label = label; }
};
// The quoted names are what scripts write after the colon, as in /A:ScriptProbe.Level. Renaming
// one breaks the script texts below even if the C++ member keeps its name.
HR_REGISTER_COMPONENT(ScriptProbe, Component) {
  t.Field("Ticks", &ScriptProbe::Ticks);
  t.Field("Level", &ScriptProbe::Level);
  t.Field("Rate", &ScriptProbe::Rate);
  t.Field("Flag", &ScriptProbe::Flag);
  t.Field("Label", &ScriptProbe::Label);
  t.Field("Offset", &ScriptProbe::Offset);
  t.Field("keyDownSeen", &ScriptProbe::keyDownSeen);
  t.Op("Set", &ScriptProbe::Set);
}

namespace {

class ScriptCommandsTest : public ::testing::Test {
 protected:
  // Makes three probes: on /A, on /A/Child and on /B. The counts of 3 and 2 below rest on this,
  // and A must be created before B because the type lookups expect A to be found first.
  void SetUp() override {
    test::FreshEngine(data.path());
    a = GameObject::Create("A");
    probeA = a->AddComponent<ScriptProbe>();
    GameObject* child = GameObject::Create("Child", a);
    child->AddComponent<ScriptProbe>();
    b = GameObject::Create("B");
    probeB = b->AddComponent<ScriptProbe>();
  }
  // GamePlay keeps its values in static members, which outlive the fixture. Without the reset a
  // TrackList or registered object from one test would be seen by the next.
  void TearDown() override { GamePlay::Reset(); }

  // Runs the script; the printed lines land in `out`.
  int Run(const std::string& text) {
    // Each call builds a new runner, but the engine and its objects stay, so ticks and fields
    // carry over from one Run to the next within a test. A frame is 1/60 s.
    ScriptRunner runner([] { Engine::Get().Frame(1.0f / 60); }, [] {});
    // Only one stdout capture can be open at a time, so it must be closed before the next Run.
    // `out` then holds the latest script's output alone.
    testing::internal::CaptureStdout();
    int rc = runner.Run(text, "test.script");
    out = testing::internal::GetCapturedStdout();
    return rc;
  }
  bool Printed(const std::string& line) const { return out.find(line) != std::string::npos; }
  // Each script fails, printing the text paired with it.
  template <size_t N>
  void ExpectEachFails(const std::pair<const char*, const char*> (&cases)[N]) {
    for (auto& [script, why] : cases) {
      EXPECT_EQ(Run(script), 1) << script;
      EXPECT_TRUE(Printed(why)) << script << out;
    }
  }

  test::TempDir data;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  ScriptProbe* probeA = nullptr;
  ScriptProbe* probeB = nullptr;
  std::string out;
};

TEST_F(ScriptCommandsTest, UntilStepsFramesUntilTheValueHoldsAndReportsTheLastValueAtTheTimeout) {
  EXPECT_EQ(Run("until field /A:ScriptProbe.Ticks >= 5 timeout 1\n"), 0) << out;
  EXPECT_EQ(probeA->Ticks, 5) << "stops at the first frame where it holds";
  // At 1/60 s a frame, 0.5 s is 30 frames, which takes the count from 5 to 35. Had the script gone
  // on to its `frames 1`, the count would be 36.
  EXPECT_EQ(Run("until field /A:ScriptProbe.Ticks > 1000 timeout 0.5\nframes 1\n"), 1);
  EXPECT_TRUE(Printed("FAIL until field /A:ScriptProbe.Ticks > 1000 within 0.5 s (got 35)")) << out;
  EXPECT_EQ(probeA->Ticks, 35) << "the script stopped at the failed wait";
}

// The browser runs a script one Step per animation frame: each Step advances exactly one frame,
// instant commands run between them, and the end (or the first failure) stops it framing.
TEST_F(ScriptCommandsTest, StepAdvancesOneFrameAtATimeToTheSameResultAsRun) {
  struct Case {
    const char* script;
    // `steps` is the number of Step calls that return true. In the first case 2 + 1 frames give 3;
    // the lone expect needs no frame and gives 0; the failed expect stops after 2, before `frames
    // 5`; the until holds after 4 and `frames 0` adds none.
    int steps, rc, ticks;
  } cases[] = {
      {"frames 2\nexpect field /A:ScriptProbe.Ticks 2\nframes 1\n", 3, 0, 3},
      {"expect field /A:ScriptProbe.Ticks 0\n", 0, 0, 0},
      {"frames 2\nexpect field /A:ScriptProbe.Ticks 7\nframes 5\n", 2, 1, 2},
      {"until field /A:ScriptProbe.Ticks >= 4\nframes 0\n", 4, 0, 4},
  };
  for (const Case& c : cases) {
    // The same probe serves all the cases, so its count must go back to zero before each script
    // starts.
    probeA->Ticks = 0;
    int frames = 0;
    // The callback counts the frames the runner asks for. The loop compares that count with its
    // own after each Step, so a Step that advanced no frame, or two, would show at once.
    ScriptRunner runner([&] { Engine::Get().Frame(1.0f / 60); ++frames; }, [] {});
    testing::internal::CaptureStdout();
    runner.Start(c.script, "test.script");
    int steps = 0;
    while (runner.Step()) EXPECT_EQ(frames, ++steps) << c.script;
    out = testing::internal::GetCapturedStdout();
    // This extra Step comes before the tick check below, so a frame run by mistake after the end
    // would also show up in Ticks.
    EXPECT_FALSE(runner.Step()) << "an ended script frames no more";
    EXPECT_EQ(steps, c.steps) << c.script;
    EXPECT_EQ(runner.result(), c.rc) << c.script << out;
    EXPECT_EQ(probeA->Ticks, c.ticks) << c.script;
  }
}

TEST_F(ScriptCommandsTest, ExpectationsTakeOrdersAndTolerances) {
  // 4.25 is exact in a float, so the failure text can be matched as "got 4.25" with no rounding
  // noise.
  probeA->Rate = 4.25f;
  // The tolerance line accepts 3.7 to 4.3. Its literal is split after \xB1 because a hex escape
  // takes every hex digit that follows, and the 0 of 0.3 would be read as part of it.
  EXPECT_EQ(Run("expect field /A:ScriptProbe.Rate < 5\n"
                "expect field /A:ScriptProbe.Rate ~4\xC2\xB1" "0.3\n"
                "expect field /A:ScriptProbe.Rate != 4\n"),
            0)
      << out;
  EXPECT_EQ(Run("expect field /A:ScriptProbe.Rate >= 4.5\n"), 1);
  EXPECT_TRUE(Printed("FAIL field /A:ScriptProbe.Rate >= 4.5 (got 4.25)")) << out;
  EXPECT_EQ(Run("expect field /A:ScriptProbe.Rate < lots\n"), 1);
  EXPECT_TRUE(Printed("< needs a number, got lots")) << out;
}

TEST_F(ScriptCommandsTest, TypeRootsPreferTheRegistryThenTheFirstActiveComponent) {
  // No probe is registered yet, so the lookup falls back to the first active one. Only A has a
  // child called Child, so the second line proves that A was the object found.
  EXPECT_EQ(Run("expect field @ScriptProbe:ScriptProbe.Ticks 0\n"
                "print pos @ScriptProbe/Child\n"),
            0)
      << out;
  EXPECT_TRUE(Printed("@ScriptProbe/Child = 0 0")) << out;
  // Only B has Level 2, so reading 2 through @ScriptProbe shows that B was picked although A comes
  // first.
  probeB->Level = 2;
  GamePlay::SetObject(probeB);
  EXPECT_EQ(Run("expect field @ScriptProbe:ScriptProbe.Level 2\n"), 0) << out;
  GamePlay::RemoveObject(probeB);
  a->SetActive(false);  // hidden objects are not found by type
  EXPECT_EQ(Run("expect field @ScriptProbe:ScriptProbe.Level 2\nexpect active @Nothing false\n"), 0) << out;
  // A missing object reads as inactive in the line above, but it has no field to compare, so this
  // expectation fails.
  EXPECT_EQ(Run("expect field @Nothing:ScriptProbe.Level 2\n"), 1);
  EXPECT_TRUE(Printed("(got no object)")) << out;
}

TEST_F(ScriptCommandsTest, CountsEnabledComponentsOnActiveObjectsWithFiltersAndASubtree) {
  // Child keeps Level 0. That gives 3 probes in all, 2 with Level 3, and under /A one with Level 3
  // and two in total, since the subtree includes /A itself. A path that does not exist counts 0
  // and is no error.
  probeA->Level = 3;
  probeB->Level = 3;
  EXPECT_EQ(Run("expect count ScriptProbe 3\n"
                "expect count ScriptProbe Level=3 2\n"
                "expect count ScriptProbe Level=3 under /A 1\n"
                "expect count ScriptProbe under /A >= 2\n"
                "expect count ScriptProbe under /Gone 0\n"),
            0)
      << out;
  // One probe drops out because the component is disabled, the other because its object is
  // inactive. Only A's is left.
  probeB->SetEnabled(false);
  a->Find("Child")->SetActive(false);
  EXPECT_EQ(Run("expect count ScriptProbe 1\n"), 0) << out;
  // Depth is not a registered field. The filter is refused instead of matching nothing, so a
  // misspelt name cannot pass as a count of 0.
  EXPECT_EQ(Run("expect count ScriptProbe Depth=3 1\n"), 1);
  EXPECT_TRUE(Printed("expected FIELD=VALUE of ScriptProbe or under PATH, got Depth=3")) << out;
}

TEST_F(ScriptCommandsTest, CallPassesEveryArgumentAndRefusesWrongOnes) {
  // The quotes make "two words" a single argument, so the call has the four that Set takes.
  EXPECT_EQ(Run("call @ScriptProbe:ScriptProbe.Set 7 2.5 true \"two words\"\n"), 0) << out;
  EXPECT_EQ(probeA->Level, 7);
  EXPECT_FLOAT_EQ(probeA->Rate, 2.5f);
  EXPECT_TRUE(probeA->Flag);
  EXPECT_EQ(probeA->Label, "two words");
  // Each case breaks one thing: the argument count, the integer, the bool, the operation's name, a
  // component that A lacks, and a path without its colon.
  const std::pair<const char*, const char*> bad[] = {
      {"call /A:ScriptProbe.Set 7 2.5 true\n", "takes 4 argument(s)"},
      {"call /A:ScriptProbe.Set seven 2.5 true x\n", "expected an integer, got \"seven\""},
      {"call /A:ScriptProbe.Set 7 2.5 maybe x\n", "expected true or false, got \"maybe\""},
      {"call /A:ScriptProbe.Fly\n", "ScriptProbe has no operation Fly"},
      {"call /A:Camera.Set\n", "no Camera"},
      {"call /A.Set\n", "expected PATH:Type.Member"},
  };
  ExpectEachFails(bad);
  EXPECT_EQ(probeA->Level, 7) << "a refused call changes nothing";
}

TEST_F(ScriptCommandsTest, SetFieldWritesTheFormExpectReads) {
  // Offset is written and expected as the same text. It needs quotes because its two numbers are
  // parted by a space.
  EXPECT_EQ(Run("set field /A:ScriptProbe.Label \"a b\"\n"
                "set field /A:ScriptProbe.Offset \"1.5 -2\"\n"
                "set field /A:ScriptProbe.Flag true\n"
                "expect field /A:ScriptProbe.Offset \"1.5 -2\"\n"),
            0)
      << out;
  EXPECT_EQ(probeA->Label, "a b");
  EXPECT_TRUE(probeA->Flag);
  // An integer field refuses 2.5. Level staying at 0 shows that the value was not cut down to 2.
  EXPECT_EQ(Run("set field /A:ScriptProbe.Level 2.5\n"), 1);
  EXPECT_TRUE(Printed("set field /A:ScriptProbe.Level: ")) << out;
  EXPECT_EQ(probeA->Level, 0);
}

TEST_F(ScriptCommandsTest, TeleportMovesTheSubtreeAndPosActiveReadIt) {
  // The numbers are x, y and the rotation in degrees. Child sits at A's origin, so the turn does
  // not move it and it also ends at 3 4. In `expect pos` the last number is the tolerance, and +-
  // is a plain spelling of the plus-minus sign.
  EXPECT_EQ(Run("teleport /A 3 4 90\n"
                "expect pos /A 3 4 0.001\n"
                "expect pos /A/Child x ~3+-0.001\n"
                "expect pos /A y > 3.9\n"),
            0)
      << out;
  EXPECT_TRUE(Printed("ok pos /A 3 4 \xC2\xB1" "0.001")) << out;
  EXPECT_TRUE(Printed("ok pos /A y > 3.9")) << out;
  EXPECT_FLOAT_EQ(a->transform().rotation(), 90);
  b->SetActive(false);
  EXPECT_EQ(Run("expect active /A true\nexpect active /B false\nexpect active /Gone false\n"), 0) << out;
  EXPECT_EQ(Run("expect pos /Gone 0 0 1\n"), 1);
  EXPECT_TRUE(Printed("(got no object)")) << out;
}

TEST_F(ScriptCommandsTest, PrintWritesKeyEqualsValueLines) {
  GameData::SetValue("0_flc", 12);
  GamePlay::TrackList = {4, 5};
  EXPECT_EQ(Run("print var 0_flc\nprint play TrackList\nprint field /A:ScriptProbe.Label\nprint count ScriptProbe under /A\nprint cash\n"), 0);
  // Each text includes its line end where the value is known, so "= 2" cannot match 20. The empty
  // Label prints nothing after the equals sign, and for cash only the key is checked.
  for (const char* line : {"0_flc = 12\n", "TrackList = [4,5]\n", "/A:ScriptProbe.Label = \n", "ScriptProbe under /A = 2\n", "cash = "})
    EXPECT_TRUE(Printed(line)) << line << out;
  EXPECT_EQ(Run("print play Speed\n"), 1);
  EXPECT_TRUE(Printed("FAIL play: no member Speed")) << out;
}

TEST_F(ScriptCommandsTest, PlayMembersAndPlayTimeAreSetAndExpected) {
  // The list is set with a space inside and expected without one, so spacing does not matter to
  // the comparison. CargoAmount is not set by the script and reads 0.
  EXPECT_EQ(Run("set play VehicleID 3\n"
                "set play TrackList \"[1, 2,3]\"\n"
                "set play SceneryList []\n"
                "set play BlackoutColor \"255 255 255 128\"\n"
                "set playtime 12.5\n"
                "expect play VehicleID 3\n"
                "expect play TrackList [1,2,3]\n"
                "expect play SceneryList []\n"
                "expect play BlackoutColor \"255 255 255 128\"\n"
                "expect play CargoAmount 0\n"
                "expect play TextContent 0\n"
                "expect playtime ~12.5+-0.01\n"),
            0)
      << out;
  EXPECT_EQ(GamePlay::TrackList, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(GamePlay::BlackoutColor, (Color32{255, 255, 255, 128}));
  const std::pair<const char*, const char*> bad[] = {
      {"set play TrackList [1,x]\n", "cannot read \"[1,x]\""},
      {"set play BlackoutColor \"256 0 0 0\"\n", "cannot read"},
      {"set play TextContent 1\n", "TextContent is read only"},
      {"set play Speed 1\n", "no member Speed"},
  };
  ExpectEachFails(bad);
  // In [1,x] the first element is valid and the second is not. The old three values must remain,
  // with no list cut short to just 1.
  EXPECT_EQ(GamePlay::TrackList, (std::vector<int32_t>{1, 2, 3})) << "a refused write changes nothing";
}

TEST_F(ScriptCommandsTest, KeysAndPadReachGameCodeThroughTheInputService) {
  // Space and space name the same key. keyDown is true only in the first frame of a press, so the
  // second frame reads false while the key is still held. The stick value 2 is limited to 1.
  EXPECT_EQ(Run("key Space down\nframes 1\nexpect field /A:ScriptProbe.keyDownSeen true\nexpect key space true\n"
                "frames 1\nexpect field /A:ScriptProbe.keyDownSeen false\nkey space up\nexpect key space false\n"
                "pad start down\npad leftx 2\nexpect button start true\nexpect axis leftx 1\n"),
            0)
      << out;
  EXPECT_EQ(Run("key space sideways\n"), 1);
  EXPECT_TRUE(Printed("expected up|down, got \"sideways\"")) << out;
}

TEST_F(ScriptCommandsTest, MistakesNameTheLineAndWhatWasExpected) {
  const std::pair<const char*, const char*> cases[] = {
      {"fly away\n", "unknown command \"fly\""},
      {"frames\n", "expected frames N"},
      {"expect wings 2\n", "expect: no value \"wings\""},
      {"until var\n", "expected KEY VALUE"},
      {"relaunch\n", "this run cannot start another launch"},
      {"seed -1\n", "seed: expected a whole number"},
      {"network maybe\n", "expected off|on"},
  };
  for (auto& [line, why] : cases) {
    EXPECT_EQ(Run(std::string("frames 1\n") + line), 1) << line;
    EXPECT_TRUE(Printed(why)) << line << out;
    EXPECT_TRUE(Printed("at test.script:2")) << out;
  }
}

TEST_F(ScriptCommandsTest, NetworkAndOpenedAddressesAreScriptable) {
  DeviceInfo::Get().OpenURL("https://example.org/a");
  DeviceInfo::Get().OpenURL("file:///etc/passwd");  // refused, not counted
  EXPECT_EQ(Run("expect url https://example.org/a\nexpect urls 1\nnetwork off\n"), 0) << out;
  EXPECT_FALSE(DeviceInfo::Get().networkReachable());
  // Reachability belongs to the device object and not to the runner, so the "off" of the earlier
  // Run lasts until this one.
  EXPECT_EQ(Run("network on\n"), 0);
  EXPECT_TRUE(DeviceInfo::Get().networkReachable());
}

}  // namespace

TEST_F(ScriptCommandsTest, CpuCountsTheProcessesWorkAndPixelsTheDrawnSize) {
  auto cpu = [&] {
    EXPECT_EQ(Run("print cpu\n"), 0) << out;
    // "cpu = " is six characters long, so the parse starts at the number; stod stops at the line
    // end.
    return std::stod(out.substr(out.find("cpu = ") + 6));
  };
  const double before = cpu();
  // volatile makes every store count as visible, so the compiler cannot drop the loop and leave no
  // work to measure.
  volatile double sink = 0;
  for (int i = 0; i < 20000000; ++i) sink = sink + i * 0.5;  // some tens of ms of CPU
  const double after = cpu();
  EXPECT_GT(after, before + 0.005);
  EXPECT_EQ(Run("print pixels\n"), 0) << out;
  // Current can be null when nothing is drawn to, and the command must then print "none" instead
  // of a size.
  Graphics* g = Graphics::Current();
  EXPECT_TRUE(Printed(g ? "pixels = " + std::to_string(g->width()) + "x" + std::to_string(g->height()) + "\n" : "pixels = none\n")) << out;
}

}  // namespace hr
