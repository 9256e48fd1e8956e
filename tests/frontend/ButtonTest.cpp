// Touch buttons driven through real pointer samples: dimming, presses, sliding off, ignoring,
// press feedback and closing panels.
#include <gtest/gtest.h>

#include "frontend/ActionButton.h"
#include "frontend/ClickImitation.h"
#include "frontend/EventButton.h"
#include "frontend/GroupButton.h"
#include "frontend/KeyPress.h"
#include "frontend/SliderKeys.h"
#include "frontend/ShutPanel.h"
#include "platform/device/ButtonInput.h"
#include "platform/render/PointerInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/TestEngine.h"

namespace hr {

// Counts the calls bound to it.
class PressProbe : public Component {
  HR_COMPONENT(PressProbe)

 public:
  int32_t Calls = 0;
  int32_t LastArg = 0;
  // Reached through the "op": "Hit" entries of the layout; the entry's "arg" arrives here.
  void Hit(int32_t arg) {
    ++Calls;
    LastArg = arg;
  }
};
HR_REGISTER_COMPONENT(PressProbe, Component) { t.Op("Hit", &PressProbe::Hit); }

namespace {

// About 0.784, close to the 0.8 of the other buttons but not equal to it, so the cases need
// separate values.
constexpr float kEventDimmed = 200.0f / 255.0f;

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Buttons"]})");
    // The bound calls carry different arguments, 2 for Event and 3 for Group, so LastArg tells
    // which button fired. Action has no binding here because its action is set from code. The
    // panel has its own PressProbe, which lets a test check that state survives hiding.
    assets.Write("scenes/Buttons.json", R"({"objects": [
      {"name": "Probe", "components": [{"type": "PressProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Action", "rect": {"anchoredPosition": [-450, 200], "sizeDelta": [200, 80]},
         "components": [{"type": "Image"}, {"type": "ActionButton"}]},
        {"name": "Event", "rect": {"anchoredPosition": [-150, 200], "sizeDelta": [200, 80]},
         "components": [{"type": "Image", "color": [1, 0.5, 0.5, 1]},
                        {"type": "EventButton", "Event": [{"target": "/Probe:PressProbe", "op": "Hit", "arg": 2}]}]},
        {"name": "Group", "rect": {"anchoredPosition": [150, 200], "sizeDelta": [200, 80]},
         "components": [{"type": "Image"},
                        {"type": "GroupButton", "ButtonEvent": [{"target": "/Probe:PressProbe", "op": "Hit", "arg": 3}]}],
         "children": [{"name": "Icon", "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"}]}]},
        {"name": "Imitation", "rect": {"anchoredPosition": [450, 200], "sizeDelta": [200, 80]},
         "components": [{"type": "Image"}, {"type": "ClickImitation"}]},
        {"name": "Panel", "rect": {"anchoredPosition": [-300, -150], "sizeDelta": [400, 300]},
         "components": [{"type": "Image"}, {"type": "PressProbe"}], "children": [
          {"name": "Close", "rect": {"sizeDelta": [60, 60]}, "components": [{"type": "Image"}, {"type": "ShutPanel"}]}]},
        {"name": "Dialog", "rect": {"anchoredPosition": [300, -150], "sizeDelta": [400, 300]},
         "components": [{"type": "Image"}], "children": [
          {"name": "Close", "rect": {"sizeDelta": [60, 60]},
           "components": [{"type": "Image"}, {"type": "ShutPanel", "IsDestroy": true}]}]}
      ]}]})");
    test::FreshEngine(data.path(), assets.path());
    Engine::Get().scenes().LoadScene("Buttons");
    test::RunFrames(2);
    probe = Find("/Probe")->GetComponent<PressProbe>();
    ASSERT_NE(probe, nullptr);
  }

  static GameObject* Find(const std::string& path) {
    GameObject* o = GameObject::FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  static Vector2 CenterOf(const std::string& path) { return Find(path)->GetComponent<RectTransform>()->ScreenCenter(); }
  // Runs one frame per sample, so a Down and its Up are handled in separate frames and a test can
  // look at the button between them.
  static void Send(PointerSample::Phase phase, Vector2 at) {
    PointerInput::Get().Push({1, phase, at});
    test::RunFrames(1);
  }
  static void Tap(const std::string& path) {
    Send(PointerSample::Phase::Down, CenterOf(path));
    Send(PointerSample::Phase::Up, CenterOf(path));
  }
  // The look that tells dimmed from normal: group alpha, or the image's alpha for EventButton.
  static float Look(const std::string& path) {
    GameObject* o = Find(path);
    // These two controls dim by changing the alpha of their own image, so a CanvasGroup would tell
    // nothing about them.
    if (path == "/Canvas/Event" || path == "/Canvas/Imitation") return o->GetComponent<Image>()->color.a;
    auto* g = o->GetComponent<CanvasGroup>();
    // The layout gives no control a CanvasGroup; until one exists, the control counts as undimmed.
    return g ? g->alpha : 1.0f;
  }
  // Looks up by the shared base type, so one loop can call Ignore on all three kinds of button.
  static TouchButton* Button(const std::string& path) { return Find(path)->GetComponent<TouchButton>(); }

  struct Case {
    const char* path;
    float dimmed;
  };
  // Pairs each button with the value Look returns while it is dimmed. Imitation is left out
  // because it has no call to count.
  static constexpr Case kButtons[] = {{"/Canvas/Action", 0.8f}, {"/Canvas/Event", kEventDimmed}, {"/Canvas/Group", 0.8f}};

  // Adds both ways of being called: layout bindings count in the probe, the action set from code
  // in actionCalls. A loop over the buttons can then compare one number.
  int Calls() const { return probe->Calls + actionCalls; }
  void GiveActionButtonAnAction() {
    Find("/Canvas/Action")->GetComponent<ActionButton>()->ButtonEvent = [this] { ++actionCalls; };
  }

  test::TempDir assets, data;
  // Owned by the loaded scene, not by the fixture.
  PressProbe* probe = nullptr;
  int actionCalls = 0;
};

TEST_F(ButtonTest, DownDimsAndAPressCallsOnceThenRestores) {
  GiveActionButtonAnAction();
  for (const Case& c : kButtons) {
    // The total grows from button to button, so each case compares with the count just before its
    // own press.
    int before = Calls();
    Send(PointerSample::Phase::Down, CenterOf(c.path));
    EXPECT_FLOAT_EQ(Look(c.path), c.dimmed) << c.path;
    EXPECT_EQ(Calls(), before) << c.path << ": nothing is called on touch down";
    Send(PointerSample::Phase::Up, CenterOf(c.path));
    EXPECT_EQ(Calls(), before + 1) << c.path;
    EXPECT_FLOAT_EQ(Look(c.path), 1.0f) << c.path;
  }
  // Group is last in kButtons, so its 3 has replaced the 2 from Event.
  EXPECT_EQ(probe->LastArg, 3);  // each bound call carries its own argument
}

TEST_F(ButtonTest, SlidingOffTheControlRestoresItAndCallsNothing) {
  GiveActionButtonAnAction();
  // The release point must miss every control. In layout units the top row is 80 high around y 200
  // and the panels are 300 high around y -150, which leaves a free band between them.
  const Vector2 empty = CenterOf("/Canvas/Action") + Vector2{0, -150};
  for (const Case& c : kButtons) {
    Send(PointerSample::Phase::Down, CenterOf(c.path));
    Send(PointerSample::Phase::Move, empty);
    // Checked before the finger lifts: leaving the control is enough to restore it, and the later
    // Up must not count as a press.
    EXPECT_FLOAT_EQ(Look(c.path), 1.0f) << c.path;
    Send(PointerSample::Phase::Up, empty);
  }
  EXPECT_EQ(Calls(), 0);
}

TEST_F(ButtonTest, IgnoringButtonsStayDimmedAndCallNothingUntilReleased) {
  GiveActionButtonAnAction();
  for (const Case& c : kButtons) {
    Button(c.path)->Ignore(true);
    // Ignore dims by itself, with no touch and no frame in between.
    EXPECT_FLOAT_EQ(Look(c.path), c.dimmed) << c.path;
    Tap(c.path);
    EXPECT_FLOAT_EQ(Look(c.path), c.dimmed) << c.path << ": a press while ignoring leaves it dimmed";
    Send(PointerSample::Phase::Down, CenterOf(c.path));
    Send(PointerSample::Phase::Move, CenterOf(c.path) + Vector2{0, -150});
    EXPECT_FLOAT_EQ(Look(c.path), c.dimmed) << c.path << ": sliding off does not undim it";
    Send(PointerSample::Phase::Up, CenterOf(c.path) + Vector2{0, -150});
    Button(c.path)->Ignore(false);
    EXPECT_FLOAT_EQ(Look(c.path), 1.0f) << c.path << ": restored at once";
  }
  EXPECT_EQ(Calls(), 0);
  // The event button's image is repainted opaque white, replacing the layout's tint.
  Color tint = Find("/Canvas/Event")->GetComponent<Image>()->color;
  // The layout sets green to 0.5, so 1 here shows that the whole colour was replaced and not just
  // the alpha.
  EXPECT_FLOAT_EQ(tint.g, 1.0f);
  // Ignoring must not leave the button dead: the first tap after the release calls again, and the
  // earlier ignored taps are not made up for.
  Tap("/Canvas/Event");
  EXPECT_EQ(probe->Calls, 1);
}

// A key is a finger on the control: the control's own rules decide, so an ignored or hidden
// button ignores its key too.
TEST_F(ButtonTest, AKeyPressesItsControlOnlyWhenTheControlWouldTakeATouch) {
  GameObject* event = Find("/Canvas/Event");
  event->AddComponent<KeyPress>()->Key = "k";
  // Each change of the key gets its own frame, so press and release are seen as two steps, like
  // Down and Up of a touch.
  auto key = [](bool down) {
    ButtonInput::Get().SetKey("k", down);
    test::RunFrames(1);
  };
  key(true);
  EXPECT_FLOAT_EQ(Look("/Canvas/Event"), kEventDimmed);
  EXPECT_EQ(Calls(), 0);
  key(false);
  EXPECT_EQ(Calls(), 1);
  EXPECT_EQ(probe->LastArg, 2);
  // From here the count must stay at 1. The button is first ignored but visible, then no longer
  // ignored but inactive, so each condition has to block the key alone.
  Button("/Canvas/Event")->Ignore(true);
  key(true);
  key(false);
  EXPECT_EQ(Calls(), 1);
  Button("/Canvas/Event")->Ignore(false);
  event->SetActive(false);
  key(true);
  key(false);
  EXPECT_EQ(Calls(), 1);
}

TEST_F(ButtonTest, LeverKeysStepItsSliderWithinItsRange) {
  GameObject* lever = GameObject::Create("Lever", Find("/Canvas"));
  auto* slider = lever->AddComponent<Slider>();
  slider->maxValue = 3;
  slider->wholeNumbers = true;
  auto* keys = lever->AddComponent<SliderKeys>();
  keys->LessKey = "w";
  keys->MoreButton = "dpdown";
  // Holds the input for one frame and releases it for another, so that repeated taps count as
  // separate presses. The flag picks a keyboard key or a pad button, since the two directions are
  // bound to different sources.
  auto tap = [](bool key, const char* name) {
    if (key) ButtonInput::Get().SetKey(name, true); else ButtonInput::Get().SetButton(name, true);
    test::RunFrames(1);
    if (key) ButtonInput::Get().SetKey(name, false); else ButtonInput::Get().SetButton(name, false);
    test::RunFrames(1);
  };
  // One tap more than the range needs: the value goes 1, 2, 3 and then stays at 3. The following
  // "w" must give 2; had the fourth tap been counted past the end, it would give 3.
  for (int i = 0; i < 4; ++i) tap(false, "dpdown");
  EXPECT_FLOAT_EQ(slider->value, 3);
  tap(true, "w");
  EXPECT_FLOAT_EQ(slider->value, 2);
}

TEST_F(ButtonTest, AnActionButtonWithoutAnActionCallsNothing) {
  Tap("/Canvas/Action");
  EXPECT_EQ(Calls(), 0);
  // The press still runs its full course, so the look returns to normal even with nothing to call.
  EXPECT_FLOAT_EQ(Look("/Canvas/Action"), 1.0f);
}

TEST_F(ButtonTest, APressThatLocksItsOwnButtonLeavesItDimmed) {
  auto* action = Find("/Canvas/Action")->GetComponent<ActionButton>();
  // The lock is set from inside the button's own call, during the release. Restoring the look as
  // part of that release must not undo the dimming that Ignore has just applied.
  action->ButtonEvent = [action] { action->Ignore(true); };
  Tap("/Canvas/Action");
  EXPECT_TRUE(action->IsIgnore);
  EXPECT_FLOAT_EQ(Look("/Canvas/Action"), 0.8f);
}

TEST_F(ButtonTest, ClickImitationDimsWhileTheTouchIsOverIt) {
  const std::string path = "/Canvas/Imitation";
  Send(PointerSample::Phase::Down, CenterOf(path));
  EXPECT_FLOAT_EQ(Look(path), 230.0f / 255.0f);
  Send(PointerSample::Phase::Move, CenterOf(path) + Vector2{0, -150});
  EXPECT_FLOAT_EQ(Look(path), 1.0f);
  // The touch is still down, so coming back over the control dims it again without a new Down.
  Send(PointerSample::Phase::Move, CenterOf(path));
  EXPECT_FLOAT_EQ(Look(path), 230.0f / 255.0f);
  Send(PointerSample::Phase::Up, CenterOf(path));
  EXPECT_FLOAT_EQ(Look(path), 1.0f);  // a lifted touch leaves it
}

TEST_F(ButtonTest, ShutPanelHidesItsParentWithItsStateOrDestroysIt) {
  GameObject* panel = Find("/Canvas/Panel");
  // A marker value: if closing rebuilt the panel instead of hiding it, 42 would be lost.
  panel->GetComponent<PressProbe>()->LastArg = 42;
  Tap("/Canvas/Panel/Close");
  EXPECT_FALSE(panel->activeSelf());
  // FindPath also finds inactive objects, so this tells a hidden panel from a destroyed one.
  EXPECT_NE(GameObject::FindPath("/Canvas/Panel"), nullptr);
  panel->SetActive(true);
  EXPECT_EQ(panel->GetComponent<PressProbe>()->LastArg, 42);
  Tap("/Canvas/Panel/Close");  // and closes again once reopened
  EXPECT_FALSE(panel->activeSelf());

  Tap("/Canvas/Dialog/Close");
  // IsDestroy is set on this button, so the parent itself is gone after the tap, not merely
  // inactive.
  EXPECT_EQ(GameObject::FindPath("/Canvas/Dialog"), nullptr);
  EXPECT_NE(GameObject::FindPath("/Canvas"), nullptr);  // only one level up
}

}  // namespace
}  // namespace hr
