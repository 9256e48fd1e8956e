/*
 * Finds the cheapest way through the road map by recursion from node to node, then walks it back.
 * InitiateDetect offers paths to the start's neighbours; Detect keeps an offer that is no heavier
 * than the recorded one and passes it on with the next link's weight added. The result lies spread
 * over the nodes as WeightAmount, ParentID and ArrayID, which Route follows backwards, handing the
 * links to MapManager. WeightAmount must be 0 on the nodes before a search, because a smaller
 * weight left there would refuse new offers.
 */
#include "map/Node.h"

#include <algorithm>

#include "map/MapManager.h"
#include "map/Track.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(Node, Component) {
  t.Field("StatusID", &Node::StatusID);
  t.Field("WeightAmount", &Node::WeightAmount);
  t.Field("NodeID", &Node::NodeID);
  t.Field("_mapManager", &Node::_mapManager);
  t.Field("NodeList", &Node::NodeList);
  t.Field("TrackList", &Node::TrackList);
  t.Field("ParentID", &Node::ParentID);
  t.Field("ArrayID", &Node::ArrayID);
}

namespace {

// A link's weight, at least 1 so the search always ends; none when the link is missing.
bool LinkWeight(const MapManager& map, int32_t trackIndex, int32_t& weight) {
  const Track* track = map.TrackAt(trackIndex);
  if (!track) return false;
  weight = std::max<int32_t>(1, track->TrackWeight);
  return true;
}

}  // namespace

void Node::InitiateDetect() {
  MapManager* map = _mapManager.get();
  if (!map) return;
  const size_t links = std::min(NodeList.size(), TrackList.size());
  for (size_t i = 0; i < links; ++i) {
    int32_t weight;
    Node* next = map->NodeAt(NodeList[i]);
    if (next && LinkWeight(*map, TrackList[i], weight)) next->Detect(NodeID, static_cast<int32_t>(i), weight);
  }
}

void Node::Detect(int32_t _parentID, int32_t _arrayID, int32_t _routeWeight) {
  MapManager* map = _mapManager.get();
  if (!map) return;
  ++map->DetectCount;
  // The start takes no offer, so it gets no parent from the search and the trace can end there.
  if (NodeID == GamePlay::NodeID) return;
  // With 5 recorded, an offer of 7 is refused, while 5 or 3 is taken and spread again. Going round
  // a loop adds at least 1 per link, so it comes back too heavy and the recursion ends.
  if (WeightAmount > 0 && WeightAmount < _routeWeight) return;
  WeightAmount = _routeWeight;
  ParentID = _parentID;
  ArrayID = _arrayID;
  // Going on past the target could not make the way to it shorter.
  if (NodeID == map->TargetID) return;
  const size_t links = std::min(NodeList.size(), TrackList.size());
  for (size_t j = 0; j < links; ++j) {
    // Deeper offers can re-record this node, so its parent is read again for every link.
    if (NodeList[j] == ParentID) continue;
    int32_t weight;
    Node* next = map->NodeAt(NodeList[j]);
    if (next && LinkWeight(*map, TrackList[j], weight))
      next->Detect(NodeID, static_cast<int32_t>(j), _routeWeight + weight);
  }
}

void Node::InitiateRoute() {
  MapManager* map = _mapManager.get();
  if (!map || WeightAmount <= 0) return;  // no path was found to this node
  if (Node* parent = map->NodeAt(ParentID)) parent->Route(ArrayID);
}

// For a route A to B to C, C starts this on B with its own ArrayID; B's link goes to the map, then
// B's ArrayID selects the link in A.
void Node::Route(int32_t _arrayID) {
  MapManager* map = _mapManager.get();
  if (!map) return;
  Node* p = this;
  int32_t position = _arrayID;
  // A chain longer than the node count would be a loop in the records: stop there.
  for (size_t steps = 0; p && steps <= map->NodeList.size(); ++steps) {
    if (position < 0 || position >= static_cast<int32_t>(p->TrackList.size())) return;
    map->Track(p->TrackList[static_cast<size_t>(position)]);
    if (p->NodeID == GamePlay::NodeID) return;
    position = p->ArrayID;
    p = map->NodeAt(p->ParentID);
  }
}

void Node::Tint(uint8_t alpha) {
  if (Image* image = gameObject().GetComponent<Image>()) image->color = Color(1, 1, 1, alpha / 255.0f);
}

void Node::OnPointerEnter(const PointerEvent&) { Tint(200); }

void Node::OnPointerExit(const PointerEvent&) { Tint(255); }

void Node::OnPointerClick(const PointerEvent&) {
  if (MapManager* map = _mapManager.get()) map->Node(NodeID, StatusID);
  Tint(255);
}

}  // namespace hr
