#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class MapManager;
class Sprite;

// The open order of one cargo category: its two order points on the map and the series of six
// orders (customer, units, pay per unit by order index). Everything lasting lives in the game
// variables "<category>_exp", "_imp", "_tsk", "_cmd", "_exn", "_imn"; the task rebuilds itself and
// the node markings from them whenever the map opens.
class Task : public Component {
  HR_COMPONENT(Task)

 public:
  static constexpr int32_t kSeriesLength = 6;  // orders per category
  static constexpr int32_t kOrderPoints = 39;  // nodes 0-38 take orders; garages follow

  int32_t ExportID = 0;
  int32_t ImportID = 0;
  std::vector<int32_t> CharacterID;  // by order index
  std::vector<int32_t> CargoAmount;  // units to carry, by order index
  std::vector<int32_t> AwardAmount;  // pay per delivered unit before the distance factor
  std::vector<Sprite*> NodeSprite;   // [0] export point, [1] import point, [2] plain node
  Ref<MapManager> _mapManager;
  int32_t CategoryID = 0;

  // Restores the current order from the game variables, or draws the first one of a new game
  // (equal stored points); stored points that are no order point are drawn again.
  void Start() override;
  // Replaces the current order: `_value` 1 advances the order index, 0 repeats it.
  void CreateOrder(int32_t _value);

  // The series entries of order index `index`; 0 for a missing entry (bad scene data).
  int32_t Amount(int32_t index) const { return Entry(CargoAmount, index); }
  int32_t Award(int32_t index) const { return Entry(AwardAmount, index); }
  int32_t Character(int32_t index) const { return Entry(CharacterID, index); }

  // The order index after settling index `current` with `_value` (1 advance, 0 repeat); sets
  // `completed` when the series wraps round (index 5 advanced gives 0).
  static int32_t NextIndex(int32_t current, int32_t _value, bool& completed);
  // Draws an export and an import point: each a value of `draw` (a node number) accepted by
  // `unique`, the import point also differing from the export point. Draws repeat until they
  // succeed; after `kDrawTries` refusals the lowest acceptable node is taken, so bad data cannot
  // hang the map.
  static constexpr int32_t kDrawTries = 10000;
  static void DrawNodes(const std::function<bool(int32_t)>& unique, const std::function<int32_t()>& draw,
                        int32_t& exportID, int32_t& importID);

 private:
  static bool IsOrderPoint(int32_t nodeID) { return nodeID >= 0 && nodeID < kOrderPoints; }
  static int32_t Entry(const std::vector<int32_t>& list, int32_t index);
  void Draw();
  void Mark(int32_t nodeID, int32_t spriteIndex, int32_t statusID) const;
  void SetAmounts(int32_t index, bool clearDelivered) const;
};

}  // namespace hr
