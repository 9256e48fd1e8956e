// The authored road map (assets/scenes/Map.json, written by tools/map_layout.py): the network the
// route search relies on (every node, links listed at both ends, weights of at least 1, valid
// section and backdrop ids, connected) and the spread of the pay factors it gives orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "map/RouteOracle.h"
#include "map/Node.h"
#include "map/Task.h"
#include "map/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Road-section templates by section id, the order the road scene's list holds them in.
const char* const kSections[] = {"Section_Plain", "Section_Station", "Section_Toll",
                                 "Section_Gravel", "Section_Steep", "Section_Mud"};
constexpr int32_t kBackdrops = 4;  // fields, forest, mountains, coast

class MapContent : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Map"));
    test::RunFrames(1);
    map = GameObject::FindPath("/MapManager")->GetComponent<MapManager>();
    ASSERT_NE(map, nullptr);
  }
  test::TempDir data;
  MapManager* map = nullptr;
};

TEST_F(MapContent, TheNetworkIsWhatTheSearchExpects) {
  ASSERT_EQ(map->NodeList.size(), 43u);
  EXPECT_GE(map->TrackList.size(), 55u);
  EXPECT_LE(map->TrackList.size(), 65u);
  std::vector<int> ends(map->TrackList.size(), 0);
  for (size_t n = 0; n < map->NodeList.size(); ++n) {
    const Node* node = map->NodeList[n].get();
    ASSERT_NE(node, nullptr) << n;
    SCOPED_TRACE(node->gameObject().Path());
    EXPECT_EQ(node->NodeID, static_cast<int32_t>(n));
    EXPECT_EQ(node->_mapManager.get(), map);
    ASSERT_EQ(node->NodeList.size(), node->TrackList.size());
    EXPECT_FALSE(node->NodeList.empty());
    for (size_t j = 0; j < node->NodeList.size(); ++j) {
      const Node* other = map->NodeAt(node->NodeList[j]);
      ASSERT_NE(other, nullptr) << "neighbour " << node->NodeList[j];
      ASSERT_NE(map->TrackAt(node->TrackList[j]), nullptr) << "link " << node->TrackList[j];
      ++ends[node->TrackList[j]];
      // Listed at the other end too, by the same link.
      bool back = false;
      for (size_t k = 0; k < other->NodeList.size(); ++k)
        back |= other->NodeList[k] == node->NodeID && other->TrackList[k] == node->TrackList[j];
      EXPECT_TRUE(back) << "link " << node->TrackList[j] << " to " << other->NodeID << " is not listed there";
    }
  }
  for (size_t i = 0; i < map->TrackList.size(); ++i) {
    const Track* t = map->TrackList[i].get();
    SCOPED_TRACE(t->gameObject().Path());
    EXPECT_EQ(ends[i], 2) << "a link joins two nodes";
    EXPECT_GE(t->TrackWeight, 1);
    EXPECT_LE(t->TrackWeight, 5);
    ASSERT_GE(t->TrackID, 0);
    ASSERT_LT(t->TrackID, static_cast<int32_t>(std::size(kSections)));
    EXPECT_NE(Engine::Get().resources().Load<Template>(kSections[t->TrackID]), nullptr);
    EXPECT_GE(t->SceneryID, 0);
    EXPECT_LT(t->SceneryID, kBackdrops);
  }
  const test::RoadGraph g = test::GraphOf(*map);
  for (int32_t n = 1; n < 43; ++n)
    EXPECT_LT(test::ShortestCost(g, 0, n), std::numeric_limits<int32_t>::max()) << "node " << n << " is cut off";
}

// Garages wear the garage badge; an order point the badge of its part in an order (export or
// import, as the task marked it) or the plain one.
TEST_F(MapContent, GaragesWearTheGarageBadgeAndOrderPointsTheirOrdersOne) {
  for (int32_t n = 0; n < 43; ++n) {
    const Node& node = *map->NodeList[n];
    const Image* badge = node.gameObject().GetComponent<Image>();
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->sprite, nullptr);
    std::string expected = "map_node";
    if (n >= MapManager::kFirstGarage) {
      expected = "map_node_garage";
    } else if (node.StatusID >= 0) {
      const Task* task = GameObject::FindPath("/TaskManager")->GetComponent<TaskManager>()->TaskAt(node.StatusID);
      ASSERT_NE(task, nullptr);
      expected = n == task->ExportID ? "map_node_export" : "map_node_import";
    }
    EXPECT_EQ(badge->sprite->name(), expected) << n;
  }
}

// Orders pay by the straight distance between their two points over 800 map units, at least 1:
// the map spreads that factor from 1 to about 5.
TEST_F(MapContent, PayFactorsBetweenOrderPointsSpreadFromOneToAboutFive) {
  float least = std::numeric_limits<float>::max(), most = 0;
  for (int32_t a = 0; a < MapManager::kFirstGarage; ++a)
    for (int32_t b = a + 1; b < MapManager::kFirstGarage; ++b) {
      const Vector3 pa = map->NodeList[a]->transform().localPosition(), pb = map->NodeList[b]->transform().localPosition();
      const float factor = std::max(1.0f, std::hypot(pa.x - pb.x, pa.y - pb.y) / 800.0f);
      least = std::min(least, factor);
      most = std::max(most, factor);
    }
  EXPECT_EQ(least, 1.0f);
  EXPECT_GE(most, 4.5f);
  EXPECT_LE(most, 5.5f);
}

}  // namespace
}  // namespace hr
