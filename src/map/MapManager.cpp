/*
 * Links taps on the map to the route search and to the road scene. A tap runs Search and opens a
 * panel; Route then commits the result by clearing the shared lists and starting the trace at the
 * target, which reports its links through Track. The tapped node stays in TargetID and reaches
 * GamePlay::TargetID only in Route, so tapping around leaves a committed target alone. The Ready
 * button's lock doubles as the sign that no route has been committed.
 */
#include "map/MapManager.h"

#include "frontend/ActionButton.h"
#include "frontend/GroupButton.h"
#include "map/Node.h"
#include "map/TaskManager.h"
#include "map/Track.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(MapManager, Component) {
  t.Field("TargetID", &MapManager::TargetID);
  t.Field("NodeList", &MapManager::NodeList);
  t.Field("TrackList", &MapManager::TrackList);
  t.Field("MapTransform", &MapManager::MapTransform);
  t.Field("LabelTransform", &MapManager::LabelTransform);
  t.Field("_taskManager", &MapManager::_taskManager);
  t.Field("NoticePanel", &MapManager::NoticePanel);
  t.Field("GaragePanel", &MapManager::GaragePanel);
  t.Field("ReadyButton", &MapManager::ReadyButton);
  t.Field("NoticeButton", &MapManager::NoticeButton);
  t.Field("GarageButton", &MapManager::GarageButton);
  t.Field("RouteSprite", &MapManager::RouteSprite);
  t.Field("GarageSprite", &MapManager::GarageSprite);
  t.Op("Node", &MapManager::Node);
  t.Op("Route", &MapManager::Route);
  t.Op("Track", &MapManager::Track);
  t.Op("QuickMove", &MapManager::QuickMove);
  t.Op("Ready", &MapManager::Ready);
  t.Op("Garage", &MapManager::Garage);
}

namespace {

void Activate(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) o->SetActive(true);
}

void IgnoreButton(const Ref<GroupButton>& button, bool ignore) {
  if (GroupButton* b = button.get()) b->Ignore(ignore);
}

}  // namespace

// Tested from the highest region down, so each line needs only a lower bound: node 25 fails 39 and
// 30, passes 21 and gives 41.
int32_t MapManager::GarageOf(int32_t nodeID) {
  if (nodeID >= kFirstGarage) return nodeID;
  if (nodeID >= 30) return 42;
  if (nodeID >= 21) return 41;
  if (nodeID >= 12) return 40;
  return 39;
}

// The exact node stays in memory, while "nid" gets only the region's garage: arriving at node 25
// sets NodeID to 25 and stores 41.
void MapManager::ArriveAt(int32_t nodeID) {
  GamePlay::NodeID = nodeID;
  GameData::SetValue("nid", GarageOf(nodeID));
}

// The types are written hr::Node and hr::Track because the methods Node and Track hide those names
// inside this class. Null is returned for a number outside the list and for an empty entry alike.
hr::Node* MapManager::NodeAt(int32_t nodeID) const {
  if (nodeID < 0 || nodeID >= static_cast<int32_t>(NodeList.size())) return nullptr;
  return NodeList[static_cast<size_t>(nodeID)].get();
}

hr::Track* MapManager::TrackAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(TrackList.size())) return nullptr;
  return TrackList[static_cast<size_t>(index)].get();
}

// Settles the current node first, since PlaceMarker does nothing without a valid one.
void MapManager::Start() {
  if (!NodeAt(GamePlay::NodeID)) {
    // A current node the map does not have (a hand-edited state): start at the stored garage.
    const int32_t garage = NodeAt(GameData::GetValue("nid")) ? GameData::GetValue("nid") : kFirstGarage;
    Log::Info("MapManager - no node " + std::to_string(GamePlay::NodeID) + ", starting at " + std::to_string(garage));
    GamePlay::NodeID = garage;
  }
  // The map opens with no route shown and nothing to drive until a route is committed.
  HideTracks();
  IgnoreButton(ReadyButton, true);
  PlaceMarker();
}

void MapManager::PlaceMarker() {
  hr::Node* current = NodeAt(GamePlay::NodeID);
  RectTransform* marker = LabelTransform.get();
  if (!current || !marker) return;
  Transform& label = marker->transform();
  // Local positions can be copied directly because the marker sits beside the nodes, under the
  // same parent.
  label.SetLocalPosition(current->transform().localPosition());
  if (RectTransform* content = MapTransform.get()) {
    Transform& map = content->transform();
    const Vector3 p = label.localPosition();
    // Shifts the content by the opposite of the marker's position to bring the current node to the
    // middle: a marker at (120, -50) puts the content at (-120, 50). Depth is kept.
    map.SetLocalPosition({-p.x, -p.y, map.localPosition().z});
  }
}

void MapManager::HideTracks() {
  for (const Ref<hr::Track>& t : TrackList)
    if (hr::Track* track = t.get()) track->Show(false);
}

void MapManager::Search(int32_t targetID) {
  TargetID = targetID;
  // Nodes keep their result between searches, so old weights are cleared before the start node
  // begins a new one.
  for (const Ref<hr::Node>& n : NodeList)
    if (hr::Node* node = n.get()) node->WeightAmount = 0;
  DetectCount = 0;
  if (hr::Node* start = NodeAt(GamePlay::NodeID)) start->InitiateDetect();
}

void MapManager::Node(int32_t nodeID, int32_t categoryID) {
  Search(nodeID);
  if (nodeID < kFirstGarage) {
    // An order point goes to the order panel and stops here. Without a task manager it falls
    // through to the notice panel, as a town without an order does.
    if (hr::TaskManager* orders = _taskManager.get(); orders && categoryID >= 0) {
      orders->Order(nodeID, categoryID);
      return;
    }
    Activate(NoticePanel);
    IgnoreButton(NoticeButton, nodeID == GamePlay::NodeID);
    return;
  }
  Activate(GaragePanel);
  ActionButton* button = GarageButton.get();
  if (!button) return;
  // One button serves both cases, so its action, picture and label are replaced together at each
  // garage tap: enter the garage when already there, otherwise commit the route.
  const bool here = nodeID == GamePlay::NodeID;
  if (here)
    button->ButtonEvent = [this] { Garage(); };
  else
    button->ButtonEvent = [this] { Route(); };
  if (Image* image = button->gameObject().GetComponent<Image>()) image->sprite = here ? GarageSprite : RouteSprite;
  if (Text* label = button->gameObject().GetComponentInChildren<Text>())
    label->text = GamePlay::GetContent(here ? "wd_40" : "wd_37");
}

// The lists and highlights are cleared before the trace starts, because Track only appends;
// otherwise the new route would be added to the former one.
void MapManager::Route() {
  GamePlay::TrackList.clear();
  GamePlay::SceneryList.clear();
  HideTracks();
  GamePlay::TargetID = TargetID;
  if (GameObject* panel = GaragePanel.get()) panel->SetActive(false);
  IgnoreButton(ReadyButton, false);
  if (hr::Node* target = NodeAt(TargetID)) target->InitiateRoute();
}

void MapManager::Track(int32_t _index) {
  hr::Track* track = TrackAt(_index);
  if (!track) return;
  track->Show(true);
  // Both lists grow together, so the same index in each belongs to the same link. An unknown index
  // adds to neither.
  GamePlay::TrackList.push_back(track->TrackID);
  GamePlay::SceneryList.push_back(track->SceneryID);
}

void MapManager::QuickMove() {
  // Only along a route committed on this visit: before that the target is the last trip's (or
  // none), and Ready is locked.
  const GroupButton* ready = ReadyButton.get();
  if ((ready && ready->IsIgnore) || !NodeAt(GamePlay::TargetID)) return;
  HideTracks();
  ArriveAt(GamePlay::TargetID);
  PlaceMarker();
  // Locks Ready again, which also makes a second QuickMove return early until another route is
  // committed.
  IgnoreButton(ReadyButton, true);
}

void MapManager::Ready() { GamePlay::LoadScene(SceneList::kRoute, SceneList::kRouteNumber); }

void MapManager::Garage() { GamePlay::LoadScene(SceneList::kGarage, SceneList::kGarageNumber); }

}  // namespace hr
