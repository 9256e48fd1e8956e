#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class MapManager;

// One node picture of the road map. It takes the taps on the node and carries the node's part
// of the route search: the best offer found so far (weight, parent, link) and the trace from the
// destination back to the start.
class Node : public Component {
  HR_COMPONENT(Node)

 public:
  int32_t StatusID = -1;     // category of the order using this node; -1 none
  int32_t WeightAmount = 0;  // weight of the best path found by the running search; 0 none yet
  int32_t NodeID = 0;        // the node's number, its index in MapManager::NodeList
  Ref<MapManager> _mapManager;
  std::vector<int32_t> NodeList;   // neighbouring node numbers
  std::vector<int32_t> TrackList;  // parallel: index in MapManager::TrackList of each link
  int32_t ParentID = 0;  // node the best path came from
  int32_t ArrayID = 0;   // position of that link in the parent's lists

  // Starts the search from this node, the current one.
  void InitiateDetect();
  // One offer of a path to this node: from `_parentID` by its link `_arrayID`, total weight
  // `_routeWeight`.
  void Detect(int32_t _parentID, int32_t _arrayID, int32_t _routeWeight);
  // Starts the trace of the found route from this node, the destination.
  void InitiateRoute();
  // One step of the trace, on the node the path came from, by its link `_arrayID`.
  void Route(int32_t _arrayID);

  void OnPointerClick(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;

 private:
  void Tint(uint8_t alpha);
};

}  // namespace hr
