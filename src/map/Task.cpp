/*
 * Keeps one category's order going across map visits. Start reads the two points from GameData and
 * draws new ones when they are equal or outside the order range; CreateOrder advances or repeats
 * the series index, then draws anew. Both end with the two nodes marked with picture and category,
 * which is how a tapped node knows its order. Draw asks the parent TaskManager which nodes other
 * categories hold, so the tasks depend on each other's ExportID and ImportID.
 */
#include "map/Task.h"

#include "map/MapManager.h"
#include "map/Node.h"
#include "map/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "state/GameData.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(Task, Component) {
  t.Field("ExportID", &Task::ExportID);
  t.Field("ImportID", &Task::ImportID);
  t.Field("CharacterID", &Task::CharacterID);
  t.Field("CargoAmount", &Task::CargoAmount);
  t.Field("AwardAmount", &Task::AwardAmount);
  t.Field("NodeSprite", &Task::NodeSprite);
  t.Field("_mapManager", &Task::_mapManager);
  t.Field("CategoryID", &Task::CategoryID);
  t.Op("CreateOrder", &Task::CreateOrder);
}

int32_t Task::Entry(const std::vector<int32_t>& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return 0;
  return list[static_cast<size_t>(index)];
}

// From index 2, a value of 1 gives 3 and 0 gives 2; from 5, a value of 1 reaches 6, so `completed`
// is set and the index becomes 0.
int32_t Task::NextIndex(int32_t current, int32_t _value, bool& completed) {
  int32_t i = current + _value;
  completed = i >= kSeriesLength;
  if (completed || i < 0) i = 0;  // a hand-edited negative index restarts the series
  return i;
}

void Task::DrawNodes(const std::function<bool(int32_t)>& unique, const std::function<int32_t()>& draw,
                     int32_t& exportID, int32_t& importID) {
  auto pick = [&](const std::function<bool(int32_t)>& accept) {
    for (int32_t tries = 0; tries < kDrawTries; ++tries) {
      const int32_t n = draw();
      if (accept(n)) return n;
    }
    for (int32_t n = 0; n < kOrderPoints; ++n)
      if (accept(n)) return n;
    // Node 0 is the last resort when no node is accepted at all.
    return 0;
  };
  exportID = pick(unique);
  // The export point must be drawn first, as this test compares with it.
  importID = pick([&](int32_t n) { return n != exportID && unique(n); });
}

void Task::Draw() {
  const TaskManager* manager = gameObject().GetComponentInParent<TaskManager>();
  // Without a manager above this object every node passes. The task's own old points are not
  // excluded, so they can be drawn again.
  auto unique = [&](int32_t n) { return !manager || manager->Unique(CategoryID, n); };
  DrawNodes(unique, [] { return Random::Range(0, kOrderPoints); }, ExportID, ImportID);
  GameData::SetValue(GameData::Key(CategoryID, "_exp"), ExportID);
  GameData::SetValue(GameData::Key(CategoryID, "_imp"), ImportID);
}

void Task::Mark(int32_t nodeID, int32_t spriteIndex, int32_t statusID) const {
  const MapManager* map = _mapManager.get();
  hr::Node* node = map ? map->NodeAt(nodeID) : nullptr;
  if (!node) return;
  node->StatusID = statusID;
  Image* image = node->gameObject().GetComponent<Image>();
  if (image && spriteIndex < static_cast<int32_t>(NodeSprite.size()) && NodeSprite[static_cast<size_t>(spriteIndex)])
    image->sprite = NodeSprite[static_cast<size_t>(spriteIndex)];
}

void Task::SetAmounts(int32_t index, bool clearDelivered) const {
  // GamePlay::CargoAmount belongs to the rig's category, so a task of another category must leave
  // it alone.
  if (CategoryID == GamePlay::CategoryID) GamePlay::CargoAmount = Amount(index);
  GameData::SetValue(GameData::Key(CategoryID, "_exn"), Amount(index));
  if (clearDelivered) GameData::SetValue(GameData::Key(CategoryID, "_imn"), 0);
}

void Task::Start() {
  ExportID = GameData::GetValue(GameData::Key(CategoryID, "_exp"));
  ImportID = GameData::GetValue(GameData::Key(CategoryID, "_imp"));
  if (ExportID == ImportID) {
    // A new game (both 0): the first order; its index and delivered count stay as stored.
    Draw();
    SetAmounts(0, false);
  } else if (!IsOrderPoint(ExportID) || !IsOrderPoint(ImportID)) {
    // A stored point the map cannot offer (hand-edited state): new points, the counts kept.
    Log::Info("Task " + std::to_string(CategoryID) + " - order points " + std::to_string(ExportID) + "/" +
              std::to_string(ImportID) + " are not on the map, drawn again");
    Draw();
  }
  Mark(ExportID, 0, CategoryID);
  Mark(ImportID, 1, CategoryID);
}

void Task::CreateOrder(int32_t _value) {
  bool completed = false;
  const int32_t i = NextIndex(GameData::GetValue(GameData::Key(CategoryID, "_tsk")), _value, completed);
  // Set when the series wraps and not cleared here, so the progress bar stays full in later
  // rounds.
  if (completed) GameData::SetValue(GameData::Key(CategoryID, "_cmd"), 1);
  GameData::SetValue(GameData::Key(CategoryID, "_tsk"), i);
  // The old nodes must be cleared before Draw overwrites the ids, or they would keep their
  // category.
  Mark(ExportID, 2, -1);
  Mark(ImportID, 2, -1);
  Draw();
  Mark(ExportID, 0, CategoryID);
  Mark(ImportID, 1, CategoryID);
  SetAmounts(i, true);
}

}  // namespace hr
