/*
 * Runs the order panel from the tap to the chosen action. Order gathers the stored counts and the
 * rig's state into a Situation, Decide turns that into one Offer, and Order then sets the button,
 * texts and pictures from it. CategoryID and TaskAward carry the open order over to the button's
 * later call, so Order must have run before Complete, Repeat, Export or Import. Settling pays and
 * has the task draw its next order; the other actions lead on to the route or a yard scene.
 */
#include "map/TaskManager.h"

#include <cmath>

#include "frontend/ActionButton.h"
#include "map/MapManager.h"
#include "map/Node.h"
#include "map/Task.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(TaskManager, Component) {
  t.Field("_mapManager", &TaskManager::_mapManager);
  t.Field("TaskPanel", &TaskManager::TaskPanel);
  t.Field("CategoryImage", &TaskManager::CategoryImage);
  t.Field("CharacterImage", &TaskManager::CharacterImage);
  t.Field("ProgressImage", &TaskManager::ProgressImage);
  t.Field("ImportSprite", &TaskManager::ImportSprite);
  t.Field("ExportSprite", &TaskManager::ExportSprite);
  t.Field("RouteSprite", &TaskManager::RouteSprite);
  t.Field("CompleteSprite", &TaskManager::CompleteSprite);
  t.Field("CharacterText", &TaskManager::CharacterText);
  t.Field("MessageText", &TaskManager::MessageText);
  t.Field("TaskText", &TaskManager::TaskText);
  t.Field("ExportText", &TaskManager::ExportText);
  t.Field("ImportText", &TaskManager::ImportText);
  t.Field("AwardText", &TaskManager::AwardText);
  t.Field("ButtonText", &TaskManager::ButtonText);
  t.Field("TaskButton", &TaskManager::TaskButton);
  t.Field("TaskList", &TaskManager::TaskList);
  t.Field("CategorySprite", &TaskManager::CategorySprite);
  t.Field("CharacterSprite", &TaskManager::CharacterSprite);
  t.Field("CategoryID", &TaskManager::CategoryID);
  t.Field("TaskAward", &TaskManager::TaskAward);
  t.Op("Order", &TaskManager::Order);
  t.Op("Complete", &TaskManager::Complete);
  t.Op("Repeat", &TaskManager::Repeat);
  t.Op("Route", &TaskManager::Route);
  t.Op("Export", &TaskManager::Export);
  t.Op("Import", &TaskManager::Import);
}

namespace {

// Gives null for an index outside the list, which makes Show hide the image.
Sprite* At(const std::vector<Sprite*>& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)];
}

// Shows `sprite` on `image`, or hides the image when there is none.
void Show(const Ref<Image>& image, Sprite* sprite) {
  Image* i = image.get();
  if (!i) return;
  i->sprite = sprite;
  i->SetEnabled(sprite != nullptr);
}

// Category 2, infix "_msg_" and index 3 give "2_msg_3".
std::string Key(int32_t category, const char* infix, int32_t index) {
  return std::to_string(category) + infix + std::to_string(index);
}

}  // namespace

Task* TaskManager::TaskAt(int32_t category) const {
  if (category < 0 || category >= static_cast<int32_t>(TaskList.size())) return nullptr;
  return TaskList[static_cast<size_t>(category)].get();
}

bool TaskManager::Unique(int32_t _categoryID, int32_t NodeID) const {
  for (size_t k = 0; k < TaskList.size(); ++k) {
    const Task* t = TaskList[k].get();
    // The list position stands for the category; the asking one is skipped, so its current points
    // do not block its own redraw.
    if (!t || static_cast<int32_t>(k) == _categoryID) continue;
    if (t->ExportID == NodeID || t->ImportID == NodeID) return false;
  }
  return true;
}

TaskManager::Offer TaskManager::Decide(const Situation& s) {
  Offer o;
  // With nothing left in play the order can be settled from either point, wherever the rig is, so
  // this is tested before the position.
  if (s.exn <= 0) {
    // Less than half delivered means a repeat: of 10 units, 4 give 8 < 10 and Repeat, while 5 give
    // 10 and Complete. The 64-bit product keeps the doubling from overflowing.
    const bool repeat = 2 * static_cast<int64_t>(s.imn) < s.amount;
    o.action = repeat ? Action::Repeat : Action::Complete;
    o.messageKey = repeat ? "ntc_12" : "ntc_9";
    o.shownUnits = 0;
    return o;
  }
  // With 10 units in play and 4 in the yard, 6 are on the rig, so both points offer work; with 10
  // in the yard only loading is open, with 0 only unloading.
  if (s.atNode) {
    o.action = s.atExport ? Action::Export : Action::Import;
    // A rig of another category cannot load or unload here, so the button is off and the stored
    // count is shown; the yard count belongs to a different order.
    if (!s.rightCategory) {
      o.enabled = false;
      o.messageKey = "ntc_7";
      o.shownUnits = s.exn;
      return o;
    }
    // Load while units wait in the yard; unload while some are on the rig.
    o.enabled = s.atExport ? s.yardUnits > 0 : s.exn != s.yardUnits;
    o.shownUnits = s.yardUnits;
    return o;
  }
  o.action = Action::Route;
  o.shownUnits = s.rightCategory ? s.yardUnits : s.exn;
  return o;
}

float TaskManager::Factor(Vector2 exportPoint, Vector2 importPoint) {
  const float dx = importPoint.x - exportPoint.x, dy = importPoint.y - exportPoint.y;
  // A distance of 1200 gives 1.5, while 400 gives 0.5, which is raised to 1 so that near points
  // still pay the full rate.
  const float factor = std::sqrt(dx * dx + dy * dy) / kPayDistance;
  return factor < 1 ? 1.0f : factor;
}

int32_t TaskManager::Pay(float factor, int32_t units, int32_t award) {
  // Multiplied in 64 bits so that large entries do not overflow before the factor is applied.
  // Factor 1.5 with 5 units at 3 gives 22.5, paid as 22.
  const int64_t product = static_cast<int64_t>(units) * award;
  return RoundToInt(static_cast<double>(factor) * static_cast<double>(product));
}

void TaskManager::SetText(const Ref<Text>& text, const std::string& value) const {
  if (Text* t = text.get()) t->text = value;
}

void TaskManager::Order(int32_t NodeID, int32_t StatusID) {
  Task* t = TaskAt(StatusID);
  if (!t) return;  // a category the scene has no task for: nothing to show
  if (GameObject* panel = TaskPanel.get()) panel->SetActive(true);
  CategoryID = StatusID;
  const int32_t i = GameData::GetValue(GameData::Key(StatusID, "_tsk"));
  const int32_t done = GameData::GetValue(GameData::Key(StatusID, "_cmd"));
  const int32_t exn = GameData::GetValue(GameData::Key(StatusID, "_exn"));
  const int32_t imn = GameData::GetValue(GameData::Key(StatusID, "_imn"));
  // The index is 0 again after the series wraps, so a stored "_cmd" fills the bar; otherwise index
  // 3 of 6 fills half.
  if (Image* progress = ProgressImage.get())
    progress->fillAmount = done >= 1 ? 1.0f : static_cast<float>(i) / Task::kSeriesLength;

  Situation s;
  s.exn = exn;
  s.imn = imn;
  s.amount = t->Amount(i);
  s.atNode = NodeID == GamePlay::NodeID;
  s.atExport = NodeID == t->ExportID;
  s.rightCategory = StatusID == GamePlay::CategoryID;
  s.yardUnits = GamePlay::CargoAmount;
  const Offer offer = Decide(s);

  // Both arrays are indexed by the Action value and must follow the enum's order: Repeat,
  // Complete, Export, Import, Route.
  static constexpr const char* kLabels[] = {"wd_36", "wd_36", "wd_38", "wd_39", "wd_37"};
  Sprite* pictures[] = {CompleteSprite, CompleteSprite, ExportSprite, ImportSprite, RouteSprite};
  const auto a = static_cast<size_t>(offer.action);
  if (ActionButton* button = TaskButton.get()) {
    // The handler is replaced at each opening, so a press acts on the order shown now.
    switch (offer.action) {
      case Action::Repeat: button->ButtonEvent = [this] { Repeat(); }; break;
      case Action::Complete: button->ButtonEvent = [this] { Complete(); }; break;
      case Action::Export: button->ButtonEvent = [this] { Export(); }; break;
      case Action::Import: button->ButtonEvent = [this] { Import(); }; break;
      case Action::Route: button->ButtonEvent = [this] { Route(); }; break;
    }
    button->Ignore(!offer.enabled);
    if (Image* image = button->gameObject().GetComponent<Image>(); image && pictures[a]) image->sprite = pictures[a];
  }
  SetText(ButtonText, GamePlay::GetContent(kLabels[a]));
  SetText(MessageText, GamePlay::GetContent(offer.messageKey.empty() ? Key(StatusID, "_msg_", i) : offer.messageKey));
  SetText(ExportText, std::to_string(offer.shownUnits));

  Show(CategoryImage, At(CategorySprite, StatusID));
  Show(CharacterImage, At(CharacterSprite, t->Character(i)));
  SetText(CharacterText, GamePlay::GetContent("chr_" + std::to_string(t->Character(i))));
  SetText(TaskText, GamePlay::GetContent(Key(StatusID, "_tsk_", i)));
  SetText(ImportText, std::to_string(imn) + "/" + std::to_string(s.amount));

  // Stays 1, the lowest factor, when the map or one of the nodes is missing.
  float factor = 1;
  if (const MapManager* map = _mapManager.get()) {
    const hr::Node* e = map->NodeAt(t->ExportID);
    const hr::Node* m = map->NodeAt(t->ImportID);
    if (e && m) {
      const Vector3 ep = e->transform().localPosition(), ip = m->transform().localPosition();
      factor = Factor({ep.x, ep.y}, {ip.x, ip.y});
    }
  }
  // The offer pays for delivered units alone; the text sets it against the pay for the full order.
  TaskAward = Pay(factor, imn, t->Award(i));
  SetText(AwardText, std::to_string(TaskAward) + "/" + std::to_string(Pay(factor, s.amount, t->Award(i))));
}

void TaskManager::Hide() {
  if (GameObject* panel = TaskPanel.get()) panel->SetActive(false);
}

void TaskManager::Settle(int32_t _value) {
  GameData::SetCash(TaskAward);
  TaskAward = 0;  // paid once: a second press before the panel reopens pays nothing
  Hide();
  if (Task* t = TaskAt(CategoryID)) t->CreateOrder(_value);
}

void TaskManager::Complete() { Settle(1); }

void TaskManager::Repeat() { Settle(0); }

void TaskManager::Route() {
  Hide();
  if (MapManager* map = _mapManager.get()) map->Route();
}

void TaskManager::Export() {
  Hide();
  GamePlay::LoadScene(SceneList::Export(CategoryID), SceneList::kExportNumber);
}

void TaskManager::Import() {
  Hide();
  GamePlay::LoadScene(SceneList::Import(CategoryID), SceneList::kImportNumber);
}

}  // namespace hr
