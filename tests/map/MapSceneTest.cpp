// The map scene around the search: it opens centred on the current node with the content
// covering the screen, falls back to the stored garage for a node it does not have, stores the
// region's garage on arrival, and its signs and Ready button load the right scenes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frontend/ActionButton.h"
#include "frontend/GroupButton.h"
#include "map/MapManager.h"
#include "map/Node.h"
#include "map/RoadSign.h"
#include "map/Track.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Asset.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

MapManager* OpenMap(int32_t node) {
  GamePlay::NodeID = node;
  if (!Engine::Get().scenes().LoadNow("Map")) return nullptr;
  test::RunFrames(2);
  return GameObject::FindPath("/MapManager")->GetComponent<MapManager>();
}

Vector3 Local(const char* path) { return GameObject::FindPath(path)->transform().localPosition(); }

TEST(MapScene, OpensCentredOnTheCurrentNodeWithNoRouteAndNothingToDrive) {
  test::TempDir data;
  test::FreshEngine(data.path());
  MapManager* map = OpenMap(16);
  ASSERT_NE(map, nullptr);
  const Vector3 node = map->NodeList[16]->transform().localPosition();
  EXPECT_EQ(Local("/Canvas/Map/Zoom/Content/Nodes/Marker"), node);
  const Vector3 content = Local("/Canvas/Map/Zoom/Content");
  EXPECT_EQ(content.x, -node.x);
  EXPECT_EQ(content.y, -node.y);
  EXPECT_TRUE(map->ReadyButton->IsIgnore);
  for (const auto& t : map->TrackList) EXPECT_FALSE(t->gameObject().GetComponent<Image>()->enabled());
}

// Centred on any node, on a 16:9 and a 21:9 screen, the map still covers the whole view.
TEST(MapScene, CentredOnAnyNodeTheMapCoversTheScreen) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1680, 720}}) {
    test::TempDir data;
    test::FreshEngine(data.path());
    UiSystem::Get().OverrideScreenSize(w, h);
    MapManager* map = OpenMap(39);
    ASSERT_NE(map, nullptr);
    RectTransform* content = map->MapTransform.get();
    for (int32_t n = 0; n < 43; ++n) {
      GamePlay::TargetID = n;
      map->ReadyButton->Ignore(false);  // as a commit leaves it
      map->QuickMove();
      ASSERT_EQ(GamePlay::NodeID, n);
      test::RunFrames(1);
      const Rect b = content->ScreenBounds();
      EXPECT_TRUE(b.x <= 0 && b.y <= 0 && b.x + b.width >= w && b.y + b.height >= h)
          << w << "x" << h << " node " << n << ": " << b.x << " " << b.y << " " << b.width << " " << b.height;
    }
  }
}

// Before a route is committed on this visit the target is a stale one: the quick move stays.
TEST(MapScene, TheQuickMoveWaitsForACommittedRoute) {
  test::TempDir data;
  test::FreshEngine(data.path());
  MapManager* map = OpenMap(39);
  ASSERT_NE(map, nullptr);
  GamePlay::TargetID = 4;
  map->QuickMove();
  EXPECT_EQ(GamePlay::NodeID, 39);
  map->Search(4);
  map->Route();
  map->QuickMove();
  EXPECT_EQ(GamePlay::NodeID, 4);
  EXPECT_TRUE(map->ReadyButton->IsIgnore);
}

TEST(MapScene, ANodeDimsWhileTouchedAndATapOpensItsPanel) {
  test::TempDir data;
  test::FreshEngine(data.path());
  MapManager* map = OpenMap(39);
  ASSERT_NE(map, nullptr);
  Node& garage = *map->NodeList[40];
  Image& badge = *garage.gameObject().GetComponent<Image>();
  const PointerEvent e{};
  garage.OnPointerEnter(e);
  EXPECT_EQ(badge.color, Color(1, 1, 1, 200 / 255.0f));
  garage.OnPointerExit(e);
  EXPECT_EQ(badge.color, Color::White());
  garage.OnPointerEnter(e);
  garage.OnPointerClick(e);
  EXPECT_EQ(badge.color, Color::White());
  EXPECT_EQ(map->TargetID, 40);
  EXPECT_TRUE(map->GaragePanel->activeInHierarchy());
  EXPECT_GT(garage.WeightAmount, 0);
}

TEST(MapScene, ANodeTheMapDoesNotHaveStartsAtTheStoredGarage) {
  test::TempDir data;
  test::FreshEngine(data.path());
  GameData::SetValue("nid", 41);
  ASSERT_NE(OpenMap(77), nullptr);
  EXPECT_EQ(GamePlay::NodeID, 41);
  EXPECT_EQ(Local("/Canvas/Map/Zoom/Content/Nodes/Marker"), Local("/Canvas/Map/Zoom/Content/Nodes/Node_41"));
}

TEST(MapScene, ArrivalStoresTheGarageOfTheNodesRegion) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 39}, {11, 39}, {12, 40}, {20, 40}, {21, 41},
                                               {29, 41}, {30, 42}, {38, 42}, {39, 39}, {41, 41}};
  test::TempDir data;
  test::FreshEngine(data.path());
  for (auto [node, garage] : cases) {
    MapManager::ArriveAt(node);
    EXPECT_EQ(GamePlay::NodeID, node);
    EXPECT_EQ(GameData::GetValue("nid"), garage) << node;
  }
}

TEST(MapScene, TheFinishSignMovesToTheTargetAndEverySignReturnsToTheMap) {
  for (bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "finish" : "other sign");
    test::TempDir data;
    test::FreshEngine(data.path());
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Route"));
    GamePlay::NodeID = 3;
    GamePlay::TargetID = 25;
    GameData::SetValue("nid", 39);
    RoadSign* sign = GameObject::Create("Finish")->AddComponent<RoadSign>();
    sign->IsFinish = finish;
    sign->Pass();
    test::RunFrames(1);
    EXPECT_EQ(Engine::Get().scenes().activeScene(), "Map");
    EXPECT_EQ(GamePlay::SceneID, 1);
    EXPECT_EQ(GamePlay::NodeID, finish ? 25 : 3);
    EXPECT_EQ(GameData::GetValue("nid"), finish ? 41 : 39);
  }
}

// A box body falling through the finish's trigger is not the truck: the road scene stays. A body
// that carries the truck's component (registered by the driving code as "Vehicle") passes.
TEST(MapScene, OnlyTheTruckPassesASign) {
  test::TempDir data;
  test::FreshEngine(data.path());
  ASSERT_TRUE(Engine::Get().scenes().LoadNow("Route"));
  GamePlay::NodeID = 3;
  GamePlay::TargetID = 25;
  GameObject* sign = GameObject::Create("Finish");
  sign->AddComponent<BoxCollider2D>()->IsTrigger = true;
  sign->GetComponent<BoxCollider2D>()->Size = {4, 4};
  sign->AddComponent<RoadSign>()->IsFinish = true;
  GameObject* box = GameObject::Create("Box");
  box->transform().SetLocalPosition({0, 3, 0});
  box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>();
  test::RunSeconds(1.5);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "Route");
  EXPECT_EQ(GamePlay::NodeID, 3);
  EXPECT_FALSE(RoadSign::CarriesVehicle(*box->GetComponent<BoxCollider2D>()));
  const TypeInfo* vehicle = TypeRegistry::Find(RoadSign::kVehicleType);
  if (!vehicle || !vehicle->create) return;  // the driving code is not in this build yet
  GameObject* truck = GameObject::Create("Truck");
  truck->SetActive(false);  // the component only marks the body here; it never starts
  truck->AddComponent(*vehicle);
  truck->AddComponent<Rigidbody2D>();
  EXPECT_TRUE(RoadSign::CarriesVehicle(*truck->AddComponent<BoxCollider2D>()));
}

// The garage button's label is filled by code ("wd_37" drive there, "wd_40" enter the garage):
// both fit it in every language.
TEST(MapScene, TheGarageButtonsLabelsFitInEveryLanguage) {
  test::TempDir data;
  test::FreshEngine(data.path());
  MapManager* map = OpenMap(39);
  ASSERT_NE(map, nullptr);
  map->GaragePanel->SetActive(true);
  test::RunFrames(1);
  Text* label = map->GarageButton->gameObject().GetComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  for (int id = 0; id < 12; ++id) {
    const auto* file = Engine::Get().resources().Load<TextAsset>("Content_" + std::to_string(id));
    ASSERT_NE(file, nullptr);
    const nlohmann::json items = nlohmann::json::parse(file->text)["Items"];
    for (const auto& item : items) {
      const std::string key = item["Key"];
      if (key != "wd_37" && key != "wd_40") continue;
      label->text = item["Content"];
      EXPECT_TRUE(label->Fits()) << "Content_" << id << " " << key << ": " << label->text;
    }
  }
}

TEST(MapScene, ReadyDrivesTheRouteAndTheGarageButtonLeavesForTheGarage) {
  test::TempDir data;
  test::FreshEngine(data.path());
  MapManager* map = OpenMap(39);
  ASSERT_NE(map, nullptr);
  map->Ready();
  test::RunFrames(1);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "Route");
  EXPECT_EQ(GamePlay::SceneID, 2);
  EXPECT_EQ(GamePlay::LastSceneID, 2);
  map = OpenMap(39);
  map->Garage();
  test::RunFrames(1);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "Garage");
  EXPECT_EQ(GamePlay::SceneID, 0);
}

}  // namespace
}  // namespace hr
