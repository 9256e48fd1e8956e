#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace hr {

// The play state shared by the scenes for one run (never saved) and the object registry through
// which components find each other by type.
class GamePlay {
 public:
  static std::map<std::string, std::string> TextContent;
  static std::map<std::type_index, RefBase> GameContent;
  static Event<> BlackoutEvent;
  static Color32 BlackoutColor;
  static std::vector<int32_t> TrackList;
  static std::vector<int32_t> SceneryList;
  static int32_t SceneID;
  static int32_t LastSceneID;
  static int32_t VehicleID;
  static int32_t TrailerID;
  static int32_t NodeID;
  static int32_t TargetID;
  static int32_t CategoryID;
  static int32_t CargoAmount;

  // The localised text, or the empty text when the key is absent.
  static const std::string& GetContent(const std::string& _key);

  // Publishes an object under its type. A type holds one object: a second publish is rejected
  // (returns false) and the first entry stays.
  template <class T> static bool SetObject(T* object) {
    if constexpr (requires { T::StaticType().name; }) NameType(T::StaticType().name, typeid(T));
    return Publish(typeid(T), object);
  }
  template <class T> static T* GetObject() { return static_cast<T*>(Lookup(typeid(T))); }
  // Withdraws whatever is published under T; the object passed is not compared with the entry.
  template <class T> static void RemoveObject(T* /*object*/) { GameContent.erase(typeid(T)); }

  // The object published under the registered type of that name (e.g. "Vehicle"), or null:
  // the name-keyed view the automation's `@Type` paths read.
  static Object* FindObjectByTypeName(const std::string& typeName);

  // Records the scene number and switches scene (entering number 0 empties the registry). Names
  // and numbers: SceneList.
  static void LoadScene(const std::string& _sceneName, int32_t _sceneID);

  // Back to the program-start state; Engine::Reset calls it.
  static void Reset();

 private:
  static bool Publish(std::type_index type, Object* object);
  static Object* Lookup(std::type_index type);
  static void NameType(const std::string& typeName, std::type_index type);
};

}  // namespace hr
