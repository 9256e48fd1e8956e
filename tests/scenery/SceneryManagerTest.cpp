// The scenery sequence: where sections, the finish and backdrops go, and when backdrops swap or
// spawn their event, on small templates of sections, backdrops and an event.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "driving/Vehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "scenery/Scenery.h"
#include "scenery/SceneryManager.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

using Change = SceneryManager::Change;

// Checks the scenery rules first as plain functions on tables of numbers, then through a live
// manager on small templates. The route fixture writes the templates, starts the engine and fills
// the manager's lists; Open then commits a route and runs the frame in which it is laid. DriveTo
// places the truck and calls Check itself, while fades need time to be run. The route lives in the
// static lists of GamePlay, which the manager turns into driving order in place.
TEST(SceneryGeometry, SectionsFinishAndTheSectionOfAPosition) {
  for (int n : {0, 1, 2, 9}) {
    EXPECT_EQ(SceneryManager::SectionPosition(n), Vector3(5 + 120.0f * n, -1, 0)) << n;
    // The finish takes the number of sections, not an index: three sections end at 5 + 3 × 120 =
    // 365, where a fourth would begin.
    EXPECT_EQ(SceneryManager::FinishPosition(n + 1), Vector3(125 + 120.0f * n, 0, 0)) << n;
  }
  struct Case { float x; int count; int section; };
  // A section owns its left edge: 124.9 is still section 0, while 125 gives (125 − 5) / 120 = 1.
  // Positions before the road, and one that is not a number, give 0.
  const Case cases[] = {
      {-30, 3, 0}, {4.9f, 3, 0}, {5, 3, 0}, {124.9f, 3, 0}, {125, 3, 1}, {245, 3, 2},
      {364, 3, 2}, {5000, 3, 2},  // beyond the last section: the last
      {300, 1, 0},                // one link: always 0
      {300, 0, 0},                // no route
      {std::numeric_limits<float>::quiet_NaN(), 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SceneryManager::SectionAt(c.x, c.count), c.section) << c.x << " of " << c.count;
}

// An unchanged section gives None. Otherwise the region of the new section is compared with the
// backdrop shown: from 1 to 2 the route gives 5 against 2, so Swap; from 0 to 1 it gives 2 against
// 2, so Event.
TEST(SceneryGeometry, ChangeComparesTheNewestSectionWithTheShownBackdrop) {
  const std::vector<int32_t> route{2, 2, 5};  // driving order
  struct Case { int section, last, shown; Change change; };
  const Case cases[] = {
      {0, 0, 2, Change::None},   // entering section 0 at start is no change
      {1, 0, 2, Change::Event},  // same region
      {2, 1, 2, Change::Swap},
      {2, 0, 2, Change::Swap},   // two boundaries at once: only the newest counts
      {1, 2, 5, Change::Swap},   // driving back is a change like any other
      {0, 1, 2, Change::Event},
      {2, 2, 5, Change::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SceneryManager::ChangeFor(c.section, c.last, c.shown, route), c.change) << c.section << " after " << c.last;
}

// The draw must be strictly below 0.3. An empty name spawns nothing even at a draw of 0.
TEST(SceneryGeometry, EventsNeedANameAndADrawBelowTheChance) {
  EXPECT_TRUE(Scenery::Spawns("Plane", 0));
  EXPECT_TRUE(Scenery::Spawns("Plane", 0.299f));
  EXPECT_FALSE(Scenery::Spawns("Plane", 0.3f));
  EXPECT_FALSE(Scenery::Spawns("", 0));
}

TEST(SceneryGeometry, FadesTakeTheSameTimeAtAnyFrameRate) {
  for (float fps : {30.0f, 60.0f, 120.0f}) {
    float in = 0, out = 255;
    int frames = 0;
    // The frame limit ends the loop if the alpha never gets to 255; the time check below then
    // fails instead of the test hanging.
    while (in < 255 && frames < 10000) {
      in = Scenery::StepAlpha(in, 1 / fps, true);
      out = Scenery::StepAlpha(out, 1 / fps, false);
      ++frames;
    }
    EXPECT_NEAR(frames / fps, 4.25f, 1.5f / fps) << fps;  // 255 steps of 1/60 s
    // Exactly 0, so the fade out has to stop at its end: at 30 frames a second, 128 steps of 2
    // would otherwise overshoot 255 by one.
    EXPECT_EQ(out, 0) << fps;
  }
}

// Six backdrops B0…B5 (B2 with the event "Bird"), sections S0…S5 and a truck stand-in.
class SceneryRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A route id is an index into the manager's lists, so file number, template name and list
    // position must stay the same. The string pieces join to {"name": "S0"} and so on.
    for (int i = 0; i < 6; ++i) {
      const std::string n = std::to_string(i);
      assets.Write("templates/S" + n + ".json", R"({"name": "S)" + n + R"("})");
      assets.Write("templates/B" + n + ".json",
                   R"({"name": "B)" + n + R"(", "components": [{"type": "Scenery", "EventName": ")" +
                       (i == 2 ? std::string("Bird") : std::string()) + R"("}]})");
    }
    assets.Write("templates/Bird.json", R"({"name": "Bird"})");
    test::FreshEngine(data.path(), assets.path(), 7);
    truck = GameObject::Create("Truck");
    // The manager finds the truck through GamePlay; the worked route checks that its
    // VehicleTransform is this object.
    GamePlay::SetObject(truck->AddComponent<Vehicle>());
    finish = GameObject::Create("Finish");
    GameObject* host = GameObject::Create("SceneryManager");
    manager = host->AddComponent<SceneryManager>();
    for (int i = 0; i < 6; ++i) {
      manager->TrackList.push_back(Engine::Get().resources().Load<Template>("S" + std::to_string(i)));
      manager->SceneryList.push_back(Engine::Get().resources().Load<Template>("B" + std::to_string(i)));
    }
    manager->FinishTransform = finish;
  }

  // Commits a route as the map writes it (destination first) and opens it.
  void Open(std::vector<int32_t> tracks, std::vector<int32_t> sceneries) {
    GamePlay::TrackList = std::move(tracks);
    GamePlay::SceneryList = std::move(sceneries);
    // SetUp runs no frames of its own, so this one starts the manager. Both lists must be filled
    // before it.
    test::RunFrames(1);
  }
  void DriveTo(float x) {
    truck->transform().SetPosition({x, 0, 0});
    // Checks at once, with no frame run, so a swap can be seen before its fade has moved.
    manager->Check();
  }
  std::vector<std::string> Backdrops() const {
    std::vector<std::string> names;
    // A child marked as destroyed can still be in the list, so those are left out.
    for (size_t i = 0; i < manager->gameObject().childCount(); ++i)
      if (GameObject* c = manager->gameObject().GetChild(i); !c->IsDestroyed()) names.push_back(c->name());
    return names;
  }

  test::TempDir data, assets;
  GameObject* truck = nullptr;
  GameObject* finish = nullptr;
  SceneryManager* manager = nullptr;
};

TEST_F(SceneryRouteTest, WorkedRouteLaysSectionsFinishAndSwapsAtTheRegionBorder) {
  Open({4, 0, 1}, {5, 2, 2});
  EXPECT_EQ(GamePlay::TrackList, (std::vector<int32_t>{1, 0, 4}));  // reversed in place, once
  EXPECT_EQ(GamePlay::SceneryList, (std::vector<int32_t>{2, 2, 5}));
  int n = 0;
  for (const char* name : {"S1", "S0", "S4"}) {
    GameObject* s = GameObject::FindPath(std::string("/") + name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->transform().position(), SceneryManager::SectionPosition(n++)) << name;
  }
  EXPECT_EQ(finish->transform().position(), Vector3(365, 0, 0));
  EXPECT_EQ(Backdrops(), std::vector<std::string>{"B2"});
  EXPECT_EQ(manager->VehicleTransform.get(), truck);

  // x 130 lies in section (130 − 5) / 120 = 1, whose region 2 is already shown.
  DriveTo(130);  // same region: at most the event, never a swap
  EXPECT_EQ(Backdrops(), std::vector<std::string>{"B2"});
  // A full fade takes 4.25 s, so 4.4 s completes it with a little to spare.
  test::RunSeconds(4.4);
  EXPECT_EQ(manager->_scenery->alpha(), 255);
  DriveTo(250);
  EXPECT_EQ(manager->SceneryID, 5);
  EXPECT_EQ(Backdrops(), (std::vector<std::string>{"B2", "B5"}));  // both while fading
  test::RunSeconds(4.4);
  EXPECT_EQ(Backdrops(), std::vector<std::string>{"B5"});
  EXPECT_EQ(manager->_scenery->alpha(), 255);

  // Section 1 has region 2 while 5 is shown, so driving back swaps as well.
  DriveTo(200);  // back into section 1: region 2 again
  EXPECT_EQ(manager->SceneryID, 2);
  EXPECT_EQ(manager->SectionID, 1);
  test::RunFrames(1);
  // A further frame must not reverse the route a second time.
  EXPECT_EQ(GamePlay::TrackList, (std::vector<int32_t>{1, 0, 4}));
}

TEST_F(SceneryRouteTest, SkippedSectionGetsNothingAndOneLinkNeverChanges) {
  Open({0}, {2});
  EXPECT_EQ(finish->transform().position(), Vector3(125, 0, 0));
  for (float x : {-40.0f, 60.0f, 124.0f, 400.0f}) {
    DriveTo(x);
    EXPECT_EQ(manager->TempID, 0);
  }
  GameObject* events = GameObject::Create("Events");
  // Events get a parent of their own, so they can be counted apart from the backdrops. B2 has an
  // event: if these 40 checks did draw for it, the odds of seeing none would be 0.7 to the 40th,
  // below one in a million.
  manager->_scenery->EventParent = events;
  for (int i = 0; i < 40; ++i) manager->Check();
  EXPECT_EQ(events->childCount(), 0u);
  EXPECT_EQ(Backdrops(), std::vector<std::string>{"B2"});
}

TEST_F(SceneryRouteTest, SameRegionSpawnsTheEventAboutThreeTimesInTen) {
  Open({0, 0}, {2, 2});
  Scenery* shown = manager->_scenery.get();
  ASSERT_NE(shown, nullptr);
  GameObject* events = GameObject::Create("Events");
  shown->EventParent = events;
  for (int i = 0; i < 200; ++i) shown->CreateEvent();
  test::RunFrames(1);
  EXPECT_NE(shown->EventTransform, nullptr);  // loaded once, kept
  // 200 draws at 0.3 give 60 on average with a spread of about 6.5, so both bounds lie more than
  // four spreads away. The engine's fixed seed makes the run repeatable.
  EXPECT_GT(events->childCount(), 30u);
  EXPECT_LT(events->childCount(), 90u);
  EXPECT_EQ(events->GetChild(0)->name(), "Bird");
}

TEST_F(SceneryRouteTest, BadIdsAreNamedAndTheRestIsLaid) {
  Open({9, 0}, {1, 7});  // driving order: section 0 (backdrop 7, none), then 9 (none)
  EXPECT_NE(GameObject::FindPath("/S0"), nullptr);
  // Id 7 has no template, so the first region stays empty without stopping the sections from being
  // laid.
  EXPECT_TRUE(Backdrops().empty());
  bool section = false, backdrop = false;
  for (const std::string& e : Log::Errors()) {
    section |= e.find("section id 9") != std::string::npos;
    backdrop |= e.find("scenery id 7") != std::string::npos;
  }
  EXPECT_TRUE(section && backdrop);
  DriveTo(130);  // the next region shows again
  EXPECT_EQ(Backdrops(), std::vector<std::string>{"B1"});
}

}  // namespace
}  // namespace hr
