#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class ActionButton;
class GameObject;
class GroupButton;
class Node;
class Sprite;
class TaskManager;
class Track;
class RectTransform;

// The road map of the "Map" scene: a tap on a node searches the cheapest route from the current
// node and opens the panel that fits the node; the route, once committed, is highlighted and
// written to GamePlay's route lists for the road scene.
class MapManager : public Component {
  HR_COMPONENT(MapManager)

 public:
  static constexpr int32_t kFirstGarage = 39;  // node numbers from here on are garages

  int32_t TargetID = 0;  // node of the last tap
  std::vector<Ref<hr::Node>> NodeList;    // by node number
  std::vector<Ref<hr::Track>> TrackList;  // every link
  Ref<RectTransform> MapTransform;        // the scrollable map content
  Ref<RectTransform> LabelTransform;      // marker of the current node, beside the nodes
  Ref<hr::TaskManager> _taskManager;  // the order panel; order points open it
  Ref<GameObject> NoticePanel;
  Ref<GameObject> GaragePanel;
  Ref<GroupButton> ReadyButton;
  Ref<GroupButton> NoticeButton;
  Ref<ActionButton> GarageButton;
  Sprite* RouteSprite = nullptr;
  Sprite* GarageSprite = nullptr;

  // Offers made to nodes by the last search (`Node::Detect` calls), for checks and benchmarks.
  int64_t DetectCount = 0;

  void Start() override;

  // A tap on node `nodeID` whose order category is `categoryID` (-1 none): searches the route
  // from the current node and opens the order panel (an order point), the garage panel (a
  // garage) or the notice panel (a town without an order).
  void Node(int32_t nodeID, int32_t categoryID);
  // Commits the searched route to TargetID: highlights it and fills GamePlay's route lists,
  // destination first.
  void Route();
  // Adds link `_index` to the committed route (called by the route trace).
  void Track(int32_t _index);
  // Moves the vehicle to the committed target at once, without driving.
  void QuickMove();
  // Loads the road scene for the committed route.
  void Ready();
  // Back to the garage.
  void Garage();

  // Runs the search from the current node to `targetID` only (no panel): the nodes keep the
  // result. Node(...) does this first.
  void Search(int32_t targetID);

  // The node with that number, or null when there is none.
  hr::Node* NodeAt(int32_t nodeID) const;
  // The link at that index, or null.
  hr::Track* TrackAt(int32_t index) const;

  // The garage of the region of node `nodeID`: 39 for 0–11, 40 for 12–20, 41 for 21–29, 42 for
  // 30–38, the node itself from 39 on.
  static int32_t GarageOf(int32_t nodeID);
  // Moves GamePlay's current node to `nodeID` and stores the garage of its region in "nid".
  static void ArriveAt(int32_t nodeID);

 private:
  void PlaceMarker();
  void HideTracks();
};

}  // namespace hr
