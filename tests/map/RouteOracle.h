#pragma once
// The route search of the road map as the game's rules state it, apart from the components: an
// exhaustive depth-first relaxation, links tried in list order, an equal offer replacing the
// record (so among equally cheap paths the one offered last wins), the start never recorded, the
// destination never expanded. Plus the plain shortest path (Dijkstra) to check its costs.
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

#include "map/MapManager.h"
#include "map/Node.h"
#include "map/Track.h"

namespace hr::test {

struct RoadGraph {
  std::vector<std::vector<int32_t>> next;   // per node: neighbour numbers
  std::vector<std::vector<int32_t>> link;   // per node: link index of each neighbour
  std::vector<int32_t> weight, section, scenery;  // per link
};

// The graph as the map's components hold it.
inline RoadGraph GraphOf(const MapManager& map) {
  RoadGraph g;
  for (const auto& n : map.NodeList) {
    g.next.push_back(n->NodeList);
    g.link.push_back(n->TrackList);
  }
  for (const auto& t : map.TrackList) {
    g.weight.push_back(t->TrackWeight);
    g.section.push_back(t->TrackID);
    g.scenery.push_back(t->SceneryID);
  }
  return g;
}

struct OracleRoute {
  int32_t cost = 0;                  // 0: not reached
  std::vector<int32_t> links;        // link indexes, destination first
  int64_t offers = 0;                // offers made (one per Detect call)
};

inline OracleRoute OracleSearch(const RoadGraph& g, int32_t start, int32_t target) {
  const size_t n = g.next.size();
  std::vector<int32_t> weight(n, 0), parent(n, 0), position(n, 0);
  OracleRoute r;
  std::function<void(int32_t, int32_t, int32_t, int32_t)> offer = [&](int32_t node, int32_t from, int32_t pos,
                                                                       int32_t w) {
    ++r.offers;
    if (node == start) return;
    if (weight[node] > 0 && weight[node] < w) return;
    weight[node] = w;
    parent[node] = from;
    position[node] = pos;
    if (node == target) return;
    for (size_t j = 0; j < g.next[node].size(); ++j)
      if (g.next[node][j] != parent[node])
        offer(g.next[node][j], node, static_cast<int32_t>(j), w + g.weight[g.link[node][j]]);
  };
  for (size_t i = 0; i < g.next[start].size(); ++i)
    offer(g.next[start][i], start, static_cast<int32_t>(i), g.weight[g.link[start][i]]);
  r.cost = weight[target];
  if (r.cost == 0) return r;
  for (int32_t at = target; at != start; at = parent[at]) r.links.push_back(g.link[parent[at]][position[at]]);
  return r;
}

inline int32_t ShortestCost(const RoadGraph& g, int32_t start, int32_t target) {
  std::vector<int32_t> best(g.next.size(), std::numeric_limits<int32_t>::max());
  using Item = std::pair<int32_t, int32_t>;  // cost, node
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  best[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    auto [c, v] = open.top();
    open.pop();
    if (c > best[v]) continue;
    for (size_t j = 0; j < g.next[v].size(); ++j) {
      const int32_t u = g.next[v][j], cu = c + g.weight[g.link[v][j]];
      if (cu < best[u]) open.push({best[u] = cu, u});
    }
  }
  return best[target];
}

}  // namespace hr::test
