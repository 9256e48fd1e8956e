#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Reflect.h"

namespace hr {

class ActionButton;
class GameObject;
class Image;
class MapManager;
class Sprite;
class Task;
class Text;

// The order panel of the map (one per map scene): a tap on an order point opens it for that
// point's category and offers the one action that fits: drive there, load, unload or settle.
class TaskManager : public Component {
  HR_COMPONENT(TaskManager)

 public:
  static constexpr float kPayDistance = 800;  // map units of straight line per pay factor 1

  Ref<MapManager> _mapManager;
  Ref<GameObject> TaskPanel;
  Ref<Image> CategoryImage;
  Ref<Image> CharacterImage;
  Ref<Image> ProgressImage;  // filled by the share of the series done
  Sprite* ImportSprite = nullptr;
  Sprite* ExportSprite = nullptr;
  Sprite* RouteSprite = nullptr;
  Sprite* CompleteSprite = nullptr;
  Ref<Text> CharacterText;
  Ref<Text> MessageText;
  Ref<Text> TaskText;
  Ref<Text> ExportText;
  Ref<Text> ImportText;
  Ref<Text> AwardText;
  Ref<Text> ButtonText;
  Ref<ActionButton> TaskButton;
  std::vector<Ref<Task>> TaskList;         // by category
  std::vector<Sprite*> CategorySprite;     // by category
  std::vector<Sprite*> CharacterSprite;    // by character number
  int32_t CategoryID = 0;  // category of the order in the open panel
  int32_t TaskAward = 0;   // pay the open panel offers

  // Opens the panel for category `StatusID`'s order as seen from node `NodeID`.
  void Order(int32_t NodeID, int32_t StatusID);
  // True when no other category's current order uses `NodeID` as export or import point.
  bool Unique(int32_t CategoryID, int32_t NodeID) const;
  // Settle: pay TaskAward and draw the next order index (Complete) or the same one (Repeat).
  void Complete();
  void Repeat();
  // Hide the panel and commit the route to the tapped node.
  void Route();
  // Hide the panel and open the export (scene 3) or import (scene 4) yard of the category.
  void Export();
  void Import();

  // The task serving `category`, or null.
  Task* TaskAt(int32_t category) const;

  // What the panel's action button does.
  enum class Action : int32_t { Repeat, Complete, Export, Import, Route };
  struct Offer {
    Action action = Action::Route;
    bool enabled = true;
    // Message: "" for the order's own message, else a text key.
    std::string messageKey;
    int32_t shownUnits = 0;  // the ExportText figure
  };
  // The situation of an order as the panel sees it.
  struct Situation {
    int32_t exn = 0, imn = 0, amount = 0;  // in play, delivered, the order's units
    bool atNode = false;                   // the tapped node is the current one
    bool atExport = false;                 // the tapped node is the order's export point
    bool rightCategory = false;            // the order is of the rig's category
    int32_t yardUnits = 0;                 // GamePlay::CargoAmount
  };
  static Offer Decide(const Situation& s);
  // The pay factor of two order points at those map positions: distance / 800, at least 1.
  static float Factor(Vector2 exportPoint, Vector2 importPoint);
  // factor × (units × award), the nearest integer, an exact half to the even neighbour.
  static int32_t Pay(float factor, int32_t units, int32_t award);

 private:
  void Settle(int32_t _value);
  void Hide();
  void SetText(const Ref<Text>& text, const std::string& value) const;
};

}  // namespace hr
