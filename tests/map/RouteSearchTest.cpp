// The map's route search against the rules as stated (tests/map/RouteOracle.h): small maps that
// show the tie rule, a dearer record replaced and the destination left unexpanded, then every
// pair of nodes of the authored map, whose costs must also be the plain shortest ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>
#include <vector>

#include "map/RouteOracle.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// A map of `count` nodes built from links (a, b, weight) in list order; link i has section id i
// and scenery id 100 + i, so the route lists name the links.
struct SmallMap {
  MapManager* map = nullptr;
  SmallMap(int count, const std::vector<std::tuple<int, int, int>>& links) {
    GameObject* root = GameObject::Create("Map");
    map = root->AddComponent<MapManager>();
    for (int n = 0; n < count; ++n) {
      Node* node = GameObject::Create("Node_" + std::to_string(n), root)->AddComponent<Node>();
      node->NodeID = n;
      node->_mapManager = map;
      map->NodeList.emplace_back(node);
    }
    for (size_t i = 0; i < links.size(); ++i) {
      auto [a, b, w] = links[i];
      GameObject* o = GameObject::Create("Track_" + std::to_string(i), root);
      o->AddComponent<Image>()->SetEnabled(false);
      Track* t = o->AddComponent<Track>();
      t->TrackWeight = w;
      t->TrackID = static_cast<int32_t>(i);
      t->SceneryID = 100 + static_cast<int32_t>(i);
      map->TrackList.emplace_back(t);
      for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        map->NodeList[from]->NodeList.push_back(to);
        map->NodeList[from]->TrackList.push_back(static_cast<int32_t>(i));
      }
    }
  }
  Node& node(int n) const { return *map->NodeList[n]; }
};

std::vector<int32_t> Plus100(std::vector<int32_t> v) {
  for (int32_t& x : v) x += 100;
  return v;
}

struct SmallCase {
  const char* what;
  int count;
  std::vector<std::tuple<int, int, int>> links;
  int start, target;
  int cost;
  std::vector<int32_t> route;  // link indexes, destination first
  int other, otherWeight;      // a node's record after the search (-1: none checked)
};

TEST(RouteSearch, SmallMapsFollowTheStatedRules) {
  const SmallCase cases[] = {
      // S=0 links to A=1 then B=2, both link to T=3: the equal offer through B comes last and wins.
      {"tie goes to the path offered last", 4, {{0, 1, 1}, {0, 2, 1}, {1, 3, 1}, {2, 3, 1}}, 0, 3, 2, {3, 1}, -1, 0},
      // A is first recorded at 5 straight from S, then at 2 through B, and T follows it.
      {"a dearer record is replaced", 4, {{0, 1, 5}, {0, 2, 1}, {2, 1, 1}, {1, 3, 1}}, 0, 3, 3, {3, 2, 1}, 1, 2},
      // X=2 is cheaper through T=1 (2) than straight (5), but T is never expanded.
      {"the destination is not expanded", 3, {{0, 1, 1}, {1, 2, 1}, {0, 2, 5}}, 0, 1, 1, {0}, 2, 5},
      // Weights below 1 count as 1, so the search ends.
      {"a weight of 0 counts as 1", 3, {{0, 1, 0}, {1, 2, 0}}, 0, 2, 2, {1, 0}, -1, 0},
  };
  for (const SmallCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir data;
    test::FreshEngine(data.path());
    SmallMap m(c.count, c.links);
    GamePlay::NodeID = c.start;
    m.map->Search(c.target);
    m.map->Route();
    EXPECT_EQ(m.node(c.target).WeightAmount, c.cost);
    EXPECT_EQ(m.node(c.start).WeightAmount, 0) << "the start is never recorded";
    EXPECT_EQ(GamePlay::TrackList, c.route);
    EXPECT_EQ(GamePlay::SceneryList, Plus100(c.route));
    EXPECT_EQ(GamePlay::TargetID, c.target);
    if (c.other >= 0) {
      EXPECT_EQ(m.node(c.other).WeightAmount, c.otherWeight);
    }
    // Only the committed links are highlighted.
    for (size_t i = 0; i < m.map->TrackList.size(); ++i) {
      const bool on = std::find(c.route.begin(), c.route.end(), static_cast<int32_t>(i)) != c.route.end();
      EXPECT_EQ(m.map->TrackList[i]->gameObject().GetComponent<Image>()->enabled(), on) << "link " << i;
    }
    if (c.links.size() && std::get<2>(c.links[0]) >= 1) {
      const test::OracleRoute o = test::OracleSearch(test::GraphOf(*m.map), c.start, c.target);
      EXPECT_EQ(o.cost, c.cost);
      EXPECT_EQ(o.links, c.route);
      EXPECT_EQ(o.offers, m.map->DetectCount);
    }
  }
}

TEST(RouteSearch, ACommitReplacesTheLastRouteAndALaterTapLeavesItAlone) {
  test::TempDir data;
  test::FreshEngine(data.path());
  SmallMap m(3, {{0, 1, 1}, {1, 2, 1}});
  GamePlay::NodeID = 0;
  m.map->Search(2);
  m.map->Route();
  EXPECT_EQ(GamePlay::TrackList, (std::vector<int32_t>{1, 0}));
  m.map->Search(1);  // a tap elsewhere searches but does not commit
  EXPECT_EQ(GamePlay::TrackList, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(GamePlay::TargetID, 2);
  m.map->Route();
  EXPECT_EQ(GamePlay::TrackList, (std::vector<int32_t>{0}));
  EXPECT_FALSE(m.map->TrackList[1]->gameObject().GetComponent<Image>()->enabled());
}

// Every pair of the authored map: MapManager commits what the oracle finds, at the plain
// shortest cost, with as many offers as the oracle makes and never more than 10 000.
TEST(RouteSearch, EveryPairOfTheAuthoredMapMatchesTheOracleAtTheShortestCost) {
  test::TempDir data;
  test::FreshEngine(data.path());
  ASSERT_TRUE(Engine::Get().scenes().LoadNow("Map"));
  test::RunFrames(1);
  MapManager* map = GameObject::FindPath("/MapManager")->GetComponent<MapManager>();
  ASSERT_NE(map, nullptr);
  const test::RoadGraph g = test::GraphOf(*map);
  const int32_t count = static_cast<int32_t>(g.next.size());
  ASSERT_EQ(count, 43);
  int64_t worst = 0;
  int32_t worstFrom = -1, worstTo = -1;
  for (int32_t s = 0; s < count; ++s) {
    for (int32_t t = 0; t < count; ++t) {
      if (s == t) continue;
      SCOPED_TRACE(testing::Message() << s << " -> " << t);
      GamePlay::NodeID = s;
      map->Search(t);
      map->Route();
      const test::OracleRoute o = test::OracleSearch(g, s, t);
      std::vector<int32_t> sections, scenery;
      for (int32_t l : o.links) {
        sections.push_back(g.section[l]);
        scenery.push_back(g.scenery[l]);
      }
      ASSERT_EQ(GamePlay::TrackList, sections);
      ASSERT_EQ(GamePlay::SceneryList, scenery);
      ASSERT_EQ(map->NodeList[t]->WeightAmount, o.cost);
      ASSERT_EQ(o.cost, test::ShortestCost(g, s, t));
      ASSERT_EQ(map->DetectCount, o.offers);
      if (o.offers > worst) worst = o.offers, worstFrom = s, worstTo = t;
    }
  }
  std::printf("worst pair %d -> %d: %lld offers\n", worstFrom, worstTo, static_cast<long long>(worst));
  RecordProperty("WorstPairOffers", std::to_string(worst));
  EXPECT_LE(worst, 10000);
}

}  // namespace
}  // namespace hr
