// Pointer notifications: press and click rules, hover, several fingers, canvases by sort order,
// group transparency and touch blocking.
#include "platform/scene/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerCalls.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerRouter.h"
#include "UiTestSupport.h"

namespace hr {

// Records every pointer notification as "Object.Hook".
class PointerProbe : public Component {
  HR_COMPONENT(PointerProbe)

 public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  void Note(const char* hook, const PointerEvent& e) {
    Log().push_back(gameObject().name() + "." + hook + (e.pointerId ? "#" + std::to_string(e.pointerId) : ""));
  }
  void OnPointerDown(const PointerEvent& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("Click", e); }
  void OnPointerEnter(const PointerEvent& e) override { Note("Enter", e); }
  void OnPointerExit(const PointerEvent& e) override { Note("Exit", e); }
  void OnDrag(const PointerEvent& e) override { Note("Drag", e); }
};
HR_REGISTER_COMPONENT(PointerProbe, Component) {}

// Takes drags only, like a camera's touch area.
class DragProbe : public Component {
  HR_COMPONENT(DragProbe)

 public:
  std::vector<Vector2> positions;
  int begins = 0;
  void OnDrag(const PointerEvent& e) override {
    positions.push_back(e.position);
    begins += e.dragBegins;
  }
};
HR_REGISTER_COMPONENT(DragProbe, Component) {}

// A pedal-like receiver for bound calls.
class PedalProbe : public Component {
  HR_COMPONENT(PedalProbe)

 public:
  std::vector<std::string> calls;
  void Drive(bool on) { calls.push_back(on ? "Drive(true)" : "Drive(false)"); }
  void Operate(float v) { calls.push_back("Operate(" + std::to_string(static_cast<int>(v)) + ")"); }
  void Press() { calls.push_back("Press"); }
};
HR_REGISTER_COMPONENT(PedalProbe, Component) {
  t.Op("Drive", &PedalProbe::Drive);
  t.Op("Operate", &PedalProbe::Operate);
  t.Op("Press", &PedalProbe::Press);
}

namespace test {
namespace {

using Phase = PointerSample::Phase;

class PointerRoutingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PointerProbe::Log().clear();
    canvas_ = MakeCanvas("Canvas");
  }
  GameObject* Button(const std::string& name, Vector2 pos, GameObject* parent = nullptr) {
    GameObject* o = MakeElement(parent ? parent : canvas_, name, pos, {100, 100});
    o->AddComponent<PointerProbe>();
    return o;
  }
  static std::vector<std::string> TakeLog() { return std::exchange(PointerProbe::Log(), {}); }
  GameObject* canvas_ = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(PointerRoutingTest, ClickOnlyWhenReleasedOverTheControlItWentDownOn) {
  GameObject* a = Button("A", {-200, 0});
  GameObject* b = Button("B", {200, 0});
  // Down and up on A: a touch enters on down and leaves on up.
  Send(1, Phase::Down, Centre(a));
  Send(1, Phase::Up, Centre(a));
  EXPECT_EQ(TakeLog(), (Log{"A.Enter#1", "A.Down#1", "A.Up#1", "A.Click#1", "A.Exit#1"}));

  // Down on A, slide onto B, release there: A gets its drag and up but no one a click.
  Send(1, Phase::Down, Centre(a));
  Send(1, Phase::Move, Centre(b));
  Send(1, Phase::Up, Centre(b));
  EXPECT_EQ(TakeLog(), (Log{"A.Enter#1", "A.Down#1", "A.Exit#1", "B.Enter#1", "A.Drag#1", "A.Up#1", "B.Exit#1"}));

  // Slide off and back on before releasing still counts as a press.
  Send(1, Phase::Down, Centre(a));
  Send(1, Phase::Move, {640, 600});
  Send(1, Phase::Move, Centre(a));
  Send(1, Phase::Up, Centre(a));
  EXPECT_EQ(TakeLog(), (Log{"A.Enter#1", "A.Down#1", "A.Exit#1", "A.Drag#1", "A.Enter#1", "A.Drag#1", "A.Up#1",
                            "A.Click#1", "A.Exit#1"}));

  // A cancelled touch lets go without a click.
  Send(1, Phase::Down, Centre(a));
  Send(1, Phase::Cancel, Centre(a));
  EXPECT_EQ(TakeLog(), (Log{"A.Enter#1", "A.Down#1", "A.Up#1", "A.Exit#1"}));
}

TEST_F(PointerRoutingTest, NotificationsGoToTheNearestHandlerUpTheTree) {
  GameObject* button = Button("Button", {0, 0});
  GameObject* icon = MakeElement(button, "Icon", {0, 0}, {40, 40});  // no handler of its own
  Send(1, Phase::Down, Centre(icon));
  Send(1, Phase::Up, Centre(icon));
  EXPECT_EQ(TakeLog(), (Log{"Button.Enter#1", "Button.Down#1", "Button.Up#1", "Button.Click#1", "Button.Exit#1"}));

  // A hidden or non-target element takes no touch; the one under it does.
  icon->GetComponent<Image>()->raycastTarget = false;
  button->SetActive(false);
  Send(1, Phase::Down, Centre(icon));
  Send(1, Phase::Up, Centre(icon));
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PointerRoutingTest, TwoFingersKeepTheirOwnPresses) {
  GameObject* pedal = MakeElement(canvas_, "Pedal", {500, -250}, {120, 160});
  auto* receiver = pedal->AddComponent<PedalProbe>();
  auto* calls = pedal->AddComponent<PointerCalls>();
  calls->OnHold.Add(receiver, "Drive", [] { CallArg a; a.kind = CallArg::Kind::Bool; a.b = true; return a; }());
  GameObject* area = MakeElement(canvas_, "LookArea", {-200, 0}, {600, 600});
  auto* drag = area->AddComponent<DragProbe>();

  Send(1, Phase::Down, Centre(pedal));      // finger 1 holds the pedal
  Send(2, Phase::Down, Centre(area));       // finger 2 drags the view
  Send(2, Phase::Move, Centre(area) + Vector2{-50, 0});
  Send(2, Phase::Move, Centre(area) + Vector2{-120, 0});
  Send(2, Phase::Up, Centre(area) + Vector2{-120, 0});
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Drive(true)"})) << "the pedal stays held";
  EXPECT_EQ(calls->heldCount(), 1);
  ASSERT_EQ(drag->positions.size(), 2u);
  EXPECT_EQ(drag->begins, 1);
  EXPECT_FLOAT_EQ(drag->positions.back().x, Centre(area).x - 120);

  // Lifting finger 1 away from the pedal still releases it (false, the zero of its argument).
  Send(1, Phase::Up, {10, 10});
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Drive(true)", "Drive(false)"}));

  // Going to the background loses the fingers: a held pedal lets go.
  Send(3, Phase::Down, Centre(pedal));
  Engine::Get().SendPause(true);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Drive(true)", "Drive(false)", "Drive(true)", "Drive(false)"}));
  EXPECT_FALSE(UiSystem::Get().router().IsDown(3));
}

TEST_F(PointerRoutingTest, BoundCallsOnDownUpAndPress) {
  GameObject* control = MakeElement(canvas_, "Control", {0, 0}, {100, 100});
  auto* receiver = control->AddComponent<PedalProbe>();
  auto* calls = control->AddComponent<PointerCalls>();
  CallArg plus;
  plus.kind = CallArg::Kind::Float;
  plus.f = 1;
  calls->OnHold.Add(receiver, "Operate", plus);
  calls->OnClick.Add(receiver, "Press");
  Send(1000, Phase::Down, Centre(control));
  Send(1000, Phase::Up, Centre(control));
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Operate(1)", "Operate(0)", "Press"}));
}

TEST_F(PointerRoutingTest, HeldControlHiddenLetsGoOnce) {
  GameObject* panel = MakeElement(canvas_, "PanelA", {0, 0}, {300, 300});
  GameObject* control = MakeElement(panel, "Raise", {0, 0}, {100, 100});
  auto* receiver = canvas_->AddComponent<PedalProbe>();
  CallArg plus;
  plus.kind = CallArg::Kind::Float;
  plus.f = 1;
  control->AddComponent<PointerCalls>()->OnHold.Add(receiver, "Operate", plus);
  Send(1, Phase::Down, Centre(control));
  panel->SetActive(false);  // the panel goes away under the finger
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Operate(1)", "Operate(0)"}));
  panel->SetActive(true);
  Send(1, Phase::Up, Centre(control));
  // Shown again, the next press works as before.
  Send(2, Phase::Down, Centre(control));
  Send(2, Phase::Up, Centre(control));
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Operate(1)", "Operate(0)", "Operate(1)", "Operate(0)"}));
}

TEST_F(PointerRoutingTest, TopmostCanvasBySortOrderTakesTheTouch) {
  GameObject* lower = Button("Lower", {0, 0});
  GameObject* top = MakeCanvas("Top", 10);
  GameObject* cover = Button("Cover", {0, 0}, top);
  GameObject* back = MakeCanvas("Back", -5);
  Button("Behind", {0, 0}, back);
  Send(1, Phase::Down, Centre(lower));
  Send(1, Phase::Up, Centre(lower));
  EXPECT_EQ(TakeLog(), (Log{"Cover.Enter#1", "Cover.Down#1", "Cover.Up#1", "Cover.Click#1", "Cover.Exit#1"}));

  // Lower the cover's canvas below the scene's: now the scene's button is on top.
  top->GetComponent<Canvas>()->sortOrder = -10;
  Send(1, Phase::Down, Centre(cover));
  Send(1, Phase::Up, Centre(cover));
  EXPECT_EQ(TakeLog(), (Log{"Lower.Enter#1", "Lower.Down#1", "Lower.Up#1", "Lower.Click#1", "Lower.Exit#1"}));
}

TEST_F(PointerRoutingTest, GroupsMultiplyAlphaAndCanLetTouchesThrough) {
  GameObject* under = Button("Under", {0, 0});
  GameObject* panel = MakeElement(canvas_, "Panel", {0, 0}, {300, 300});
  auto* outer = panel->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  GameObject* inner = Button("Inner", {0, 0}, panel);
  inner->AddComponent<CanvasGroup>()->alpha = 0.4f;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*inner), 0.2f);
  float drawnAlpha = -1;
  canvas_->GetComponent<Canvas>()->Visit([&](const UiVisit& v) {
    if (v.object == inner) drawnAlpha = v.alpha;
  });
  EXPECT_FLOAT_EQ(drawnAlpha, 0.2f);

  // Not interactable: the touch stops on the panel and nothing reacts.
  outer->interactable = false;
  Send(1, Phase::Down, Centre(under));
  Send(1, Phase::Up, Centre(under));
  EXPECT_TRUE(TakeLog().empty());
  // Not blocking: the touch passes through the panel to what lies under it.
  outer->interactable = true;
  outer->blocksRaycasts = false;
  Send(1, Phase::Down, Centre(under));
  Send(1, Phase::Up, Centre(under));
  EXPECT_EQ(TakeLog(), (Log{"Under.Enter#1", "Under.Down#1", "Under.Up#1", "Under.Click#1", "Under.Exit#1"}));
}

TEST_F(PointerRoutingTest, MouseHoversWithoutPressing) {
  GameObject* a = Button("A", {0, 0});
  Send(0, Phase::Move, Centre(a));
  Send(0, Phase::Down, Centre(a));
  Send(0, Phase::Up, Centre(a));
  Send(0, Phase::Move, {5, 5});
  EXPECT_EQ(TakeLog(), (Log{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

}  // namespace
}  // namespace test
}  // namespace hr
