// The object model's contract: activation order, Start before the first step, deferred destroy,
// handles, notification lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"
#include "support/TestEngine.h"

namespace hr {

// Records every hook it gets as "name.Hook".
class Recorder : public Component {
  HR_COMPONENT(Recorder)

 public:
  // One list shared by all recorders, so the order of hooks across different objects can be
  // compared. It outlives the engine's objects and has to be cleared for each test.
  static std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
  }
  // Read when a hook runs. Hooks that fire inside AddComponent, before a test can set the label,
  // are logged under "r".
  std::string Label = "r";
  std::function<void(Recorder&)> onStart;
  void Awake() override { Events().push_back(Label + ".Awake"); }
  void OnEnable() override { Events().push_back(Label + ".OnEnable"); }
  void Start() override {
    Events().push_back(Label + ".Start");
    // Calling an empty std::function throws, and most recorders leave onStart unset.
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { Events().push_back(Label + ".FixedUpdate"); }
  void Update() override { Events().push_back(Label + ".Update"); }
  void LateUpdate() override { Events().push_back(Label + ".LateUpdate"); }
  void OnDisable() override { Events().push_back(Label + ".OnDisable"); }
  void OnDestroy() override { Events().push_back(Label + ".OnDestroy"); }
};
HR_REGISTER_COMPONENT(Recorder, Component) { t.Field("Label", &Recorder::Label); }

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(dir.path());
    // Cleared after the engine is renewed, so any hooks of the previous test's objects that run
    // during the renewal are dropped too.
    Recorder::Events().clear();
  }
  static Recorder* Add(GameObject* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    r->Label = label;
    return r;
  }
  // Matches the end of each entry, so pass the dot as well: ".Update" finds "x.Update" but not
  // "x.FixedUpdate", while "Update" would find both. The size check comes first because a shorter
  // entry would make the unsigned subtraction wrap.
  static std::vector<std::string> Only(const std::string& hook) {
    std::vector<std::string> out;
    for (auto& e : Recorder::Events())
      if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) out.push_back(e);
    return out;
  }
  test::TempDir dir;
};

// Builds a detached tree, so activation happens in one pass when it is attached.
std::unique_ptr<GameObject> Tree() {
  // No hook runs while the tree is detached, so every label is set before the first Awake is
  // logged.
  auto root = std::make_unique<GameObject>("root");
  auto* ra = root->AddComponent<Recorder>();
  ra->Label = "root.a";
  auto* rb = root->AddComponent<Recorder>();
  rb->Label = "root.b";
  auto child = std::make_unique<GameObject>("child");
  child->AddComponent<Recorder>()->Label = "child";
  auto grandchild = std::make_unique<GameObject>("grandchild");
  grandchild->AddComponent<Recorder>()->Label = "grandchild";
  // The grandchild is adopted first because moving `child` into root on the next line leaves this
  // pointer empty.
  child->AdoptChild(std::move(grandchild));
  root->AdoptChild(std::move(child));
  auto sibling = std::make_unique<GameObject>("sibling");
  sibling->AddComponent<Recorder>()->Label = "sibling";
  root->AdoptChild(std::move(sibling));
  return root;
}

TEST_F(LifecycleTest, ActivationVisitsParentFirstAndComponentsInOrder) {
  Engine::Get().AttachRoot(Tree());
  // The walk goes depth first, so grandchild comes before sibling. Each component gets Awake and
  // OnEnable together before the next one gets its Awake.
  std::vector<std::string> want = {"root.a.Awake",  "root.a.OnEnable",     "root.b.Awake",
                                   "root.b.OnEnable", "child.Awake",       "child.OnEnable",
                                   "grandchild.Awake", "grandchild.OnEnable", "sibling.Awake",
                                   "sibling.OnEnable"};
  EXPECT_EQ(Recorder::Events(), want);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSameTreeAndReactivationSkipsAwake) {
  auto tree = Tree();
  // Taken before the move, which empties `tree`. The engine owns the object afterwards, at the
  // same address.
  GameObject* root = tree.get();
  Engine::Get().AttachRoot(std::move(tree));
  Recorder::Events().clear();
  root->SetActive(false);
  // Disabling goes parent first, in the same order as activation and not in reverse.
  EXPECT_EQ(Recorder::Events(), (std::vector<std::string>{"root.a.OnDisable", "root.b.OnDisable", "child.OnDisable",
                                                          "grandchild.OnDisable", "sibling.OnDisable"}));
  Recorder::Events().clear();
  root->SetActive(true);
  EXPECT_TRUE(Only(".Awake").empty());
  // The five are root.a, root.b, child, grandchild and sibling.
  EXPECT_EQ(Only(".OnEnable").size(), 5u);
}

TEST_F(LifecycleTest, InactiveObjectGetsNoHooksUntilActivated) {
  GameObject* o = GameObject::Create("o");
  // Must come before Add: on an active object AddComponent would run Awake and OnEnable at once,
  // with the default label.
  o->SetActive(false);
  Add(o, "x");
  test::RunFrames(3);
  EXPECT_TRUE(Recorder::Events().empty());
  o->SetActive(true);
  test::RunFrames(1);
  EXPECT_EQ(Recorder::Events()[0], "x.Awake");
  EXPECT_EQ(Recorder::Events()[1], "x.OnEnable");
  EXPECT_EQ(Recorder::Events()[2], "x.Start");
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstFixedUpdateAndUpdate) {
  Add(GameObject::Create("o"), "x");
  test::RunFrames(1, 0.05f);  // two fixed steps in this frame
  // Skips Awake and OnEnable, which ran inside Add before the label was set and are logged as
  // "r.Awake" and "r.OnEnable".
  std::vector<std::string> e(Recorder::Events().begin() + 2, Recorder::Events().end());
  std::vector<std::string> want = {"x.Start", "x.FixedUpdate", "x.FixedUpdate", "x.Update",
                                   "x.LateUpdate"};
  EXPECT_EQ(e, want);
}

TEST_F(LifecycleTest, ObjectsCreatedInsideStartStartBeforeTheNextFixedStep) {
  Recorder* maker = Add(GameObject::Create("maker"), "maker");
  maker->onStart = [](Recorder&) {
    auto* made = GameObject::Create("made")->AddComponent<Recorder>();
    // Setting the label and onStart after AddComponent is early enough, because Start does not run
    // inside that call but later in the same round of starts.
    made->Label = "made";
    made->onStart = [](Recorder&) { GameObject::Create("deeper")->AddComponent<Recorder>()->Label = "deeper"; };
  };
  test::RunFrames(1, 0.02f);
  std::vector<std::string> starts = Only(".Start");
  EXPECT_EQ(starts, (std::vector<std::string>{"maker.Start", "made.Start", "deeper.Start"}));
  // Every Start precedes the first FixedUpdate of the frame.
  auto& e = Recorder::Events();
  auto firstFixed = std::find_if(e.begin(), e.end(), [](auto& s) { return s.find("FixedUpdate") != std::string::npos; });
  // "deeper" is the last of the three to start, so finding it before the first fixed step covers
  // the other two.
  auto lastStart = std::find(e.begin(), e.end(), "deeper.Start");
  EXPECT_LT(lastStart - e.begin(), firstFixed - e.begin());
}

TEST_F(LifecycleTest, PendingStartsRunInCreationOrder) {
  GameObject* a = GameObject::Create("a");
  a->SetActive(false);
  Add(a, "first");
  Add(GameObject::Create("b"), "second");
  a->SetActive(true);  // enabled after "second", created before it
  test::RunFrames(1);
  // Sorting by the moment of enabling would put "second" first, as "first" was still inactive when
  // it was added.
  EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"first.Start", "second.Start"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
  Recorder* r = Add(GameObject::Create("o"), "x");
  // The component has had its Awake by now, but its Start is still waiting for the first frame.
  r->SetEnabled(false);
  test::RunFrames(2);
  EXPECT_TRUE(Only(".Start").empty());
  EXPECT_TRUE(Only(".Update").empty());
  r->SetEnabled(true);
  test::RunFrames(1);
  // One frame after enabling is enough for both, and two frames spent disabled are not made up
  // for: there is one Start and one Update.
  EXPECT_EQ(Only(".Start").size(), 1u);
  EXPECT_EQ(Only(".Update").size(), 1u);
}

TEST_F(LifecycleTest, DestroyIsDeferredButHandlesReadNoneAtOnce) {
  GameObject* o = GameObject::Create("doomed");
  Recorder* r = Add(o, "x");
  test::RunFrames(1);
  // These handles, unlike the raw pointers, can be asked whether their target is still there. They
  // turn empty when the destroy is requested, although the object itself is kept until the frame
  // ends.
  Ref<GameObject> ref = o;
  Ref<Recorder> cref = r;
  Recorder::Events().clear();
  GameObject::Destroy(o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(GameObject::FindPath("/doomed"), nullptr);
  EXPECT_TRUE(Recorder::Events().empty());  // hooks run at the end of the frame
  test::RunFrames(1);
  EXPECT_EQ(Recorder::Events(), (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
  EXPECT_TRUE(Engine::Get().roots().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* o = GameObject::Create("o");
  Recorder* r = Add(o, "x");
  Add(o, "y");
  GameObject::Destroy(r);
  // x is still attached until the end of the frame, but lookups already pass over it and return y.
  EXPECT_EQ(o->GetComponent<Recorder>()->Label, "y");
  test::RunFrames(1);
  EXPECT_EQ(o->componentCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingParentAndChildInOneFrameIsSafe) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p);
  Add(c, "child");
  // The child is now doomed twice, by its own request and through its parent. It must still get
  // OnDestroy once.
  GameObject::Destroy(c);
  GameObject::Destroy(p);
  test::RunFrames(1);
  EXPECT_EQ(Only(".OnDestroy"), (std::vector<std::string>{"child.OnDestroy"}));
}

TEST_F(LifecycleTest, FindWithTagSkipsInactiveAndDestroyed) {
  GameObject* a = GameObject::Create("a");
  a->SetTag("Player");
  GameObject* b = GameObject::Create("b");
  b->SetTag("Player");
  // a was created first and has the same tag, so finding b shows that the inactive object was
  // passed over.
  a->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Player"), b);
  GameObject::Destroy(b);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupsOnParentsAndChildren) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p);
  GameObject* g = GameObject::Create("g", c);
  Recorder* rp = Add(p, "p");
  Recorder* rg = Add(g, "g");
  // The search begins at the object itself, so g finds its own recorder and not the one on p.
  EXPECT_EQ(g->GetComponentInParent<Recorder>(), rg);
  EXPECT_EQ(c->GetComponentInParent<Recorder>(), rp);
  EXPECT_EQ(c->GetComponentInChildren<Recorder>(), rg);
  std::vector<Recorder*> all;
  // The result includes p's own recorder as well as the one two levels down, which makes 2.
  p->GetComponentsInChildren(all);
  EXPECT_EQ(all.size(), 2u);
  g->SetActive(false);
  EXPECT_EQ(c->GetComponentInChildren<Recorder>(), nullptr);
  // Passing true brings inactive objects into the search; the default leaves them out.
  EXPECT_EQ(c->GetComponentInChildren<Recorder>(true), rg);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
  GameObject* a = GameObject::Create("a");
  a->transform().SetPosition({10, 5, 0});
  a->transform().SetRotation(90);
  GameObject* b = GameObject::Create("b");
  b->transform().SetPosition({12, 5, 0});
  b->SetParent(a);
  // b lies 2 to the right of a. Seen from a, which is turned 90 degrees, that offset is (0, -2),
  // so the local position changes while the world position stays.
  EXPECT_NEAR(b->transform().position().x, 12, 1e-4);
  EXPECT_NEAR(b->transform().position().y, 5, 1e-4);
  EXPECT_NEAR(b->transform().localPosition().y, -2, 1e-4);  // a is turned a quarter to the left
  a->transform().SetPosition({0, 0, 0});  // the child moves with its parent
  // The local (0, -2), turned by 90 degrees, is (2, 0) again, now measured from the origin.
  EXPECT_NEAR(b->transform().position().x, 2, 1e-4);
  EXPECT_NEAR(b->transform().position().y, 0, 1e-4);
}

}  // namespace
}  // namespace hr
