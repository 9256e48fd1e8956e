// The load-once-then-wait routine: a present asset is used inside the starting call; a missing
// one leaves the routine waiting, testing the same reference every 0.1 s without a second
// lookup; a filled cache field skips the lookup; the routine ends with its component.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/Template.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// A component that caches its template in a field, as the game's loaders do.
class Loader : public Component {
 public:
  Template* Cached = nullptr;
};

class LoadWhenPresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(dir.path());
    host = GameObject::Create("host")->AddComponent<Loader>();
    parent = GameObject::Create("parent");
  }
  Template* AddTemplate(const std::string& name) {
    auto t = std::make_unique<Template>(std::make_unique<GameObject>(name));
    return static_cast<Template*>(Engine::Get().resources().Add(Template::kAssetKind, name, std::move(t)));
  }
  size_t Children() const { return parent->childCount(); }

  test::TempDir dir;
  Loader* host = nullptr;
  GameObject* parent = nullptr;
};

TEST_F(LoadWhenPresentTest, PresentAssetIsUsedInsideTheStartingCall) {
  AddTemplate("Notice");
  GameObject* made = nullptr;
  host->StartRoutine(InstantiateWhenPresent("Notice", parent, [&](GameObject& o) { made = &o; }));
  ASSERT_EQ(Children(), 1u);
  EXPECT_EQ(made, parent->GetChild(0));
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_EQ(host->RunningRoutineCount(), 0u);

  auto* text = static_cast<TextAsset*>(Engine::Get().resources().Add(TextAsset::kAssetKind, "Words", std::make_unique<TextAsset>()));
  TextAsset* handed = nullptr;
  host->StartRoutine(LoadWhenPresent<TextAsset>("Words", [&](TextAsset& t) { handed = &t; }));
  EXPECT_EQ(handed, text);
}

TEST_F(LoadWhenPresentTest, MissingAssetWaitsAndCreatesNothingEvenWhenItAppearsInTheStoreLater) {
  // A name no asset folder holds (the real assets have a "Notice" template now).
  host->StartRoutine(InstantiateWhenPresent("Absent", parent));
  test::RunSeconds(1);
  EXPECT_EQ(Children(), 0u);
  EXPECT_EQ(host->RunningRoutineCount(), 1u);
  AddTemplate("Absent");  // looked up once: the routine keeps the empty answer it got
  test::RunSeconds(1);
  EXPECT_EQ(Children(), 0u);
  EXPECT_EQ(host->RunningRoutineCount(), 1u);
}

TEST_F(LoadWhenPresentTest, FilledCacheFieldSkipsTheLookup) {
  host->Cached = AddTemplate("Elsewhere");
  host->StartRoutine(InstantiateWhenPresent(host->Cached, "NoSuchName", parent));
  ASSERT_EQ(Children(), 1u);
  EXPECT_EQ(parent->GetChild(0)->name(), "Elsewhere");
}

TEST_F(LoadWhenPresentTest, EmptyCacheFieldIsFilledByTheLookupAndRetestedEveryTenthOfASecond) {
  Template* t = AddTemplate("Notice");
  host->StartRoutine(InstantiateWhenPresent(host->Cached, "Notice", parent));
  EXPECT_EQ(host->Cached, t);  // the lookup fills the field
  EXPECT_EQ(Children(), 1u);

  // A field still empty after its lookup is tested again 0.1 s after each test (each wait ends
  // in the first frame past it): filled at 0.25 s, the instance comes at the third test.
  Loader* other = GameObject::Create("other")->AddComponent<Loader>();
  double start = Engine::Get().clock();
  double madeAt = -1;
  other->StartRoutine(InstantiateWhenPresent(other->Cached, "Missing", parent, [&](GameObject&) {
    madeAt = Engine::Get().clock() - start;
  }));
  test::RunSeconds(0.25, 0.01f);
  EXPECT_LT(madeAt, 0);
  other->Cached = t;
  test::RunSeconds(0.2, 0.01f);
  EXPECT_GE(madeAt, 0.3 - 1e-6);
  EXPECT_LT(madeAt, 0.34);
  EXPECT_EQ(Children(), 2u);
}

TEST_F(LoadWhenPresentTest, WaitEndsWithItsComponentOrObjectAndAGoneParentGetsNothing) {
  const size_t before = Engine::Get().routines().WaitingCount();
  host->StartRoutine(InstantiateWhenPresent(host->Cached, "Missing", parent));
  EXPECT_EQ(Engine::Get().routines().WaitingCount(), before + 1);
  GameObject::Destroy(host);
  test::RunFrames(1);
  EXPECT_EQ(Engine::Get().routines().WaitingCount(), before);

  Loader* hidden = GameObject::Create("hidden")->AddComponent<Loader>();
  hidden->StartRoutine(InstantiateWhenPresent(hidden->Cached, "Missing", parent));
  hidden->gameObject().SetActive(false);  // deactivating the object stops its routines too
  hidden->Cached = AddTemplate("Late");
  test::RunSeconds(0.5);
  EXPECT_EQ(Children(), 0u);

  Loader* keeper = GameObject::Create("keeper")->AddComponent<Loader>();
  keeper->StartRoutine(InstantiateWhenPresent(keeper->Cached, "Missing", parent));
  GameObject::Destroy(parent);
  test::RunFrames(1);
  keeper->Cached = hidden->Cached;
  const size_t roots = Engine::Get().roots().size();
  test::RunSeconds(0.5);
  EXPECT_EQ(Engine::Get().roots().size(), roots);  // not made a root instead
  EXPECT_EQ(keeper->RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace hr
