/*
 * Holds the play state that outlives a scene switch and a registry that keeps one object per C++
 * type. Typed calls from the header reach the registry through Publish and Lookup, while a
 * separate name table lets scripts find the same entries by text. LoadScene updates the scene
 * numbers, and for number 0 the registry, before it asks the engine to switch.
 */
#include "state/GamePlay.h"

#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneManager.h"

namespace hr {

std::map<std::string, std::string> GamePlay::TextContent;
std::map<std::type_index, RefBase> GamePlay::GameContent;
Event<> GamePlay::BlackoutEvent;
Color32 GamePlay::BlackoutColor;
std::vector<int32_t> GamePlay::TrackList;
std::vector<int32_t> GamePlay::SceneryList;
int32_t GamePlay::SceneID = 0;
int32_t GamePlay::LastSceneID = 0;
int32_t GamePlay::VehicleID = 0;
int32_t GamePlay::TrailerID = 0;
int32_t GamePlay::NodeID = 0;
int32_t GamePlay::TargetID = 0;
int32_t GamePlay::CategoryID = 0;
int32_t GamePlay::CargoAmount = 0;
namespace {
const StaticReset registerReset(&GamePlay::Reset);
}  // namespace

const std::string& GamePlay::GetContent(const std::string& _key) {
  // Static, so that the reference returned for an absent key stays valid after the call.
  static const std::string empty;
  auto it = TextContent.find(_key);
  return it == TextContent.end() ? empty : it->second;
}

bool GamePlay::Publish(std::type_index type, Object* object) {
  auto it = GameContent.find(type);
  // An entry whose object was destroyed counts as present until it is withdrawn.
  if (it != GameContent.end()) return false;
  GameContent.emplace(type, RefBase(object));
  return true;
}

Object* GamePlay::Lookup(std::type_index type) {
  auto it = GameContent.find(type);
  return it == GameContent.end() ? nullptr : it->second.GetObject();
}

namespace {
// Type names of the types ever published; names describe types, not entries, so Reset keeps them.
std::map<std::string, std::type_index>& TypeNames() {
  static std::map<std::string, std::type_index> names;
  return names;
}
}  // namespace

// type_index has no default constructor, so operator[] could not be used here.
void GamePlay::NameType(const std::string& typeName, std::type_index type) { TypeNames().insert_or_assign(typeName, type); }

Object* GamePlay::FindObjectByTypeName(const std::string& typeName) {
  auto it = TypeNames().find(typeName);
  return it == TypeNames().end() ? nullptr : Lookup(it->second);
}

void GamePlay::LoadScene(const std::string& _sceneName, int32_t _sceneID) {
  SceneID = _sceneID;
  // Numbers 0 and 1 leave LastSceneID alone: after scene 2 and then 0, SceneID is 0 and
  // LastSceneID still 2.
  if (_sceneID > 1) LastSceneID = _sceneID;
  // Emptied before the switch, since a leftover entry would make Publish refuse the next object of
  // its type.
  if (SceneID == 0) GameContent.clear();
  Engine::Get().scenes().LoadScene(_sceneName);
}

void GamePlay::Reset() {
  TextContent.clear();
  GameContent.clear();
  BlackoutEvent.Clear();
  BlackoutColor = {};
  TrackList.clear();
  SceneryList.clear();
  SceneID = LastSceneID = VehicleID = TrailerID = NodeID = TargetID = CategoryID = CargoAmount = 0;
}

}  // namespace hr
