// Scene loading order, persistent objects, templates with remapped references, layout errors.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/LayoutError.h"
#include "platform/scene/LayoutLoader.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "support/TestEngine.h"

namespace hr {

// Logs its hooks with its object's name.
class SceneProbe : public Component {
  // Serves both as a recorder of lifecycle hooks and as a sample of what a layout can fill in: a
  // number, references to objects and components, a list, bound calls and an asset.
  HR_COMPONENT(SceneProbe)

 public:
  // One list shared by all probes, so hooks of different objects can be compared in order. It
  // outlives a single test, which is why SetUp clears it.
  static std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
  }
  int32_t Speed = 0;
  Ref<GameObject> Target;
  Ref<SceneProbe> Peer;
  std::vector<Ref<GameObject>> Targets;
  CallList OnPress;
  Template* Spawn = nullptr;
  // Not registered as a field, so a layout can't set it; it changes through the two operations
  // below and so shows whether a bound call arrived.
  int32_t Received = 0;
  void SetReceived(int32_t v) { Received = v; }
  // Takes two arguments so that binding it with a single "arg" can be tested as a layout mistake.
  void SetBoth(int32_t v, int32_t speed) { Received = v, Speed = speed; }
  void Awake() override { Events().push_back(gameObject().name() + ".Awake"); }
  void OnEnable() override { Events().push_back(gameObject().name() + ".OnEnable"); }
  void Start() override { Events().push_back(gameObject().name() + ".Start"); }
  void OnDisable() override { Events().push_back(gameObject().name() + ".OnDisable"); }
  void OnDestroy() override { Events().push_back(gameObject().name() + ".OnDestroy"); }
};
// These strings are the keys and operation names that layouts use. Renaming one breaks the JSON in
// the tests below, since an unregistered name is reported as unknown.
HR_REGISTER_COMPONENT(SceneProbe, Component) {
  t.Field("Speed", &SceneProbe::Speed);
  t.Field("Target", &SceneProbe::Target);
  t.Field("Peer", &SceneProbe::Peer);
  t.Field("Targets", &SceneProbe::Targets);
  t.Field("OnPress", &SceneProbe::OnPress);
  t.Field("Spawn", &SceneProbe::Spawn);
  t.Op("SetReceived", &SceneProbe::SetReceived);
  t.Op("SetBoth", &SceneProbe::SetBoth);
}

namespace {

// Each test starts with a fresh engine over a small asset folder holding scenes A and B and the
// template Truck, with no scene loaded yet. Tests add further files themselves before asking for
// them.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["A", "B"]})");
    assets.Write("scenes/A.json", R"({"objects": [
      {"name": "a1", "components": [{"type": "SceneProbe"}]},
      {"name": "keeper", "components": [{"type": "SceneProbe"}]}]})");
    assets.Write("scenes/B.json", R"({"objects": [{"name": "b1", "components": [{"type": "SceneProbe"}]}]})");
    // Covers the ways to write a reference: "/Truck/Cab" starts at the template's root, "Cab" is
    // relative to the object holding the component, ".." is its parent, and a ":SceneProbe" suffix
    // picks a component on the object.
    assets.Write("templates/Truck.json", R"({"name": "Truck", "components": [
        {"type": "SceneProbe", "Speed": 3, "Target": "/Truck/Cab", "Peer": "Cab:SceneProbe",
         "Targets": ["Cab", "/Truck"], "OnPress": [{"target": "Cab:SceneProbe", "op": "SetReceived", "arg": 7}]}],
      "children": [{"name": "Cab", "position": [1, 2], "components": [{"type": "SceneProbe", "Target": ".."}]}]})");
    test::FreshEngine(data.path(), assets.path());
    // Comes after the engine restart, so anything probes logged up to then is dropped as well.
    SceneProbe::Events().clear();
  }
  test::TempDir assets, data;
};

TEST_F(SceneTest, LoadDestroysOldObjectsRaisesUnloadedThenCreatesNewOnesThenLoaded) {
  SceneManager& sm = Engine::Get().scenes();
  ASSERT_TRUE(sm.LoadNow("A"));
  GameObject* keeper = GameObject::FindPath("/keeper");
  // Without this keeper would go with scene A and add its own OnDisable and OnDestroy to the
  // expected list.
  SceneManager::DontDestroyOnLoad(keeper);
  std::vector<std::string>& ev = SceneProbe::Events();
  // The listeners write into the same list as the hooks, which puts events and hooks into one
  // checkable order.
  sm.sceneUnloaded.Subscribe([&](const std::string& n) { ev.push_back("unloaded " + n); });
  sm.sceneLoaded.Subscribe([&](const std::string& n) { ev.push_back("loaded " + n); });
  // Lets the Start calls of scene A run first, so that after the clear the log holds nothing but
  // the switch to B.
  test::RunFrames(1);
  ev.clear();
  sm.LoadScene("B");
  EXPECT_EQ(sm.activeScene(), "A");  // carried out at the end of the frame
  test::RunFrames(1);
  // b1.Start is absent because the load happens at the end of the frame; it comes in the next
  // frame, as checked below.
  EXPECT_EQ(ev, (std::vector<std::string>{"a1.OnDisable", "a1.OnDestroy", "unloaded A", "b1.Awake", "b1.OnEnable", "loaded B"}));
  EXPECT_EQ(sm.activeScene(), "B");
  EXPECT_EQ(GameObject::FindPath("/keeper"), keeper);  // survived
  ev.clear();
  test::RunFrames(1);
  EXPECT_EQ(ev, (std::vector<std::string>{"b1.Start"}));
}

TEST_F(SceneTest, DestroysAskedForByAnUnloadListenerHappenWithinTheLoad) {
  SceneManager& sm = Engine::Get().scenes();
  ASSERT_TRUE(sm.LoadNow("A"));
  GameObject* keeper = GameObject::FindPath("/keeper");
  SceneManager::DontDestroyOnLoad(keeper);
  // Keeper is persistent, so the load itself spares it and only this call can remove it.
  sm.sceneUnloaded.Subscribe([&](const std::string&) { GameObject::Destroy(keeper); });
  test::RunFrames(1);
  SceneProbe::Events().clear();
  sm.LoadScene("B");
  test::RunFrames(1);
  auto& ev = SceneProbe::Events();
  auto keeperGone = std::find(ev.begin(), ev.end(), "keeper.OnDestroy");
  auto b1Made = std::find(ev.begin(), ev.end(), "b1.Awake");
  ASSERT_NE(keeperGone, ev.end());
  // The destroy requested during the unload must be complete before the new scene's object wakes,
  // not left for a later frame.
  EXPECT_LT(keeperGone - ev.begin(), b1Made - ev.begin());
}

TEST_F(SceneTest, OnlyRootsCanSurvive) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  // On a child the call is ignored without an error, and the child isn't marked.
  SceneManager::DontDestroyOnLoad(child);
  EXPECT_FALSE(child->IsPersistent());
  SceneManager::DontDestroyOnLoad(root);
  EXPECT_TRUE(root->IsPersistent());
}

TEST_F(SceneTest, MissingOrBrokenSceneLeavesTheCurrentOneStanding) {
  SceneManager& sm = Engine::Get().scenes();
  ASSERT_TRUE(sm.LoadNow("A"));
  assets.Write("scenes/Broken.json", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})");
  EXPECT_FALSE(sm.LoadNow("Broken"));
  EXPECT_FALSE(sm.LoadNow("Missing"));
  // Seen from the scenes folder this name leads to the settings.json written in SetUp, so the load
  // must fail even though such a file exists.
  EXPECT_FALSE(sm.LoadNow("../settings"));
  EXPECT_EQ(sm.activeScene(), "A");
  // a1 isn't persistent, so finding it shows that a failed load didn't tear down the old scene
  // first.
  EXPECT_NE(GameObject::FindPath("/a1"), nullptr);
}

TEST_F(SceneTest, TemplateInstancesGetTheirOwnRemappedReferences) {
  auto* t = Engine::Get().resources().Load<Template>("Truck");
  ASSERT_NE(t, nullptr);
  GameObject* first = t->Instantiate();
  GameObject* second = t->Instantiate();
  // Two instances are needed here: a reference shared between them, or one still pointing into the
  // template, would fail for at least one truck.
  for (GameObject* truck : {first, second}) {
    auto* p = truck->GetComponent<SceneProbe>();
    GameObject* cab = truck->Find("Cab");
    ASSERT_NE(cab, nullptr);
    EXPECT_EQ(p->Speed, 3);
    EXPECT_EQ(p->Target.get(), cab);
    EXPECT_EQ(p->Peer.get(), cab->GetComponent<SceneProbe>());
    ASSERT_EQ(p->Targets.size(), 2u);
    EXPECT_EQ(p->Targets[0].get(), cab);
    EXPECT_EQ(p->Targets[1].get(), truck);
    EXPECT_EQ(cab->GetComponent<SceneProbe>()->Target.get(), truck);
    // The binding names Cab's probe with argument 7, so the call must land on the cab of this
    // truck.
    p->OnPress.Invoke();
    EXPECT_EQ(cab->GetComponent<SceneProbe>()->Received, 7);
    EXPECT_FLOAT_EQ(cab->transform().localPosition().y, 2);
  }
  // The template itself never became active.
  EXPECT_FALSE(t->root().activeInHierarchy());
  EXPECT_EQ(t->root().GetComponent<SceneProbe>()->Received, 0);
}

TEST_F(SceneTest, InstantiatingALiveObjectCopiesFieldsAndPointsInsideTheCopy) {
  auto* t = Engine::Get().resources().Load<Template>("Truck");
  GameObject* original = t->Instantiate();
  // Differs from the template's 3, so the copy below must take its values from the live object and
  // not from Truck.json.
  original->GetComponent<SceneProbe>()->Speed = 11;
  GameObject* outside = GameObject::Create("outside");
  // Becomes the third entry, after the two from the template, hence Targets[2] below.
  original->GetComponent<SceneProbe>()->Targets.push_back(outside);
  GameObject* copy = ObjectCloner::Instantiate(*original);
  auto* p = copy->GetComponent<SceneProbe>();
  EXPECT_EQ(p->Speed, 11);
  EXPECT_EQ(p->Target.get(), copy->Find("Cab"));
  EXPECT_EQ(p->Targets[2].get(), outside);  // outside the copied tree: unchanged
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(SceneTest, TemplateInstanceWithOverridesInAScene) {
  // Override keys are paths from the instance's root: ":SceneProbe" is a component on the root
  // itself, "Cab" the child object's own settings, and "Cab:SceneProbe" a component on that child.
  // "/Other" is listed after the truck, so references can be resolved only once all objects exist.
  assets.Write("scenes/C.json", R"({"objects": [
    {"template": "Truck", "name": "Red", "position": [5, 0],
     "overrides": {":SceneProbe": {"Speed": 9, "Spawn": "Truck"}, "Cab": {"active": false},
                   "Cab:SceneProbe": {"Target": "/Other"}}},
    {"name": "Other"}]})");
  ASSERT_TRUE(Engine::Get().scenes().LoadNow("C"));
  GameObject* red = GameObject::FindPath("/Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->GetComponent<SceneProbe>()->Speed, 9);
  // Compares pointers: the field must hold the very template that a lookup by name returns, not a
  // second copy.
  EXPECT_EQ(red->GetComponent<SceneProbe>()->Spawn, Engine::Get().resources().Load<Template>("Truck"));
  EXPECT_FALSE(red->Find("Cab")->activeSelf());
  EXPECT_EQ(red->Find("Cab")->GetComponent<SceneProbe>()->Target.get(), GameObject::FindPath("/Other"));
  EXPECT_FLOAT_EQ(red->transform().position().x, 5);
}

TEST_F(SceneTest, ATemplateCanBeReadWithoutInstantiating) {
  auto* t = Engine::Get().resources().Load<Template>("Truck");
  const GameObject& root = t->root();
  EXPECT_EQ(root.name(), "Truck");
  EXPECT_EQ(root.GetComponent<SceneProbe>()->Speed, 3);
  // No scene is loaded in this test, so any root found here would have come from loading the
  // template.
  EXPECT_TRUE(Engine::Get().roots().empty());
  EXPECT_EQ(Engine::Get().resources().Load<Template>("NoSuchTemplate"), nullptr);
}

// The second text may stand anywhere in the message, so a row can leave out the file name or
// object path when another row already covers it.
struct ErrorCase {
  const char* layout;
  const char* mustMention;
};

TEST_F(SceneTest, LayoutMistakesNameFileObjectAndField) {
  const ErrorCase cases[] = {
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Unknown"}]}]}]})", "scene.json: /A/B: unknown component type \"Unknown\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "Sped": 1}]}]})", "/A: SceneProbe: unknown field \"Sped\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "Speed": "fast"}]}]})", "/A: SceneProbe.Speed: expected an integer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "Target": "/Nowhere"}]}]})", "/A: SceneProbe.Target: no object at \"/Nowhere\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "Peer": "/A:Component"}]}]})", "SceneProbe.Peer: Component is not a SceneProbe"},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "Spawn": "Nothing"}]}]})", "SceneProbe.Spawn: missing Template \"Nothing\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "OnPress": [{"target": "/A:SceneProbe", "op": "Fly"}]}]}]})", "SceneProbe.OnPress[0]: SceneProbe has no operation \"Fly\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "OnPress": [{"target": "/A:SceneProbe", "op": "SetReceived", "arg": "x"}]}]}]})", "argument does not fit SceneProbe.SetReceived"},
      {R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "OnPress": [{"target": "/A:SceneProbe", "op": "SetBoth", "arg": 1}]}]}]})", "SceneProbe.SetBoth takes several arguments"},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "/A: layer: expected 0 to 31"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "/A: unknown key \"colour\""},
      {R"({"objects": [{"template": "Truck", "overrides": {"Wheel:SceneProbe": {}}}]})", "no object \"Wheel\" in the template"},
      {R"({"objects": [)", "scene.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    try {
      // The layout is passed as text, and "scene.json" is the name expected at the front of
      // messages. The row about "Wheel" also needs the Truck template from SetUp.
      LayoutLoader::LoadScene("scene.json", c.layout);
      ADD_FAILURE() << "no error for " << c.layout;
    } catch (const LayoutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << e.what();
    }
  }
}

TEST_F(SceneTest, ATemplateThatContainsItselfIsAnErrorNotAHang) {
  // Building Loop needs Loop as its own child, which would never end. The load has to notice this
  // and give null, like a template that doesn't exist.
  assets.Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  EXPECT_EQ(Engine::Get().resources().Load<Template>("Loop"), nullptr);
}

}  // namespace
}  // namespace hr
