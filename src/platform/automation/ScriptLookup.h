#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/ScriptArgs.h"

namespace hr {

class Component;
class GameObject;
class Object;
class TypeInfo;
struct FieldInfo;

// A registered field of a live component, found from "PATH:Type.Field".
struct FieldTarget {
  Component* component = nullptr;
  const FieldInfo* field = nullptr;
  void* addr = nullptr;
};

// How script commands find objects. A path is "/Root/Child" or "@Type/Child": `@Type` is the
// object registered as Type by a resolver (the game's object registry), or else the object of
// the first active, enabled component of that type in the loaded scenes.
class ScriptLookup {
 public:
  // Answers the object registered under a type name, or null. Later resolvers are asked after
  // earlier ones.
  using TypeResolver = std::function<Object*(const std::string& typeName)>;
  static void AddTypeResolver(TypeResolver resolver);

  static GameObject* FindObject(const std::string& path);
  // The component of `type` (or a type derived from it) on the object at `path`; null with the
  // reason in `why`.
  static Component* FindComponent(const std::string& path, const std::string& type, std::string& why);
  static bool FindField(const MemberPath& m, FieldTarget& out, std::string& why);
  // Enabled components of `type` on active objects, in tree order, at or below `under` when set.
  static std::vector<Component*> ActiveComponents(const TypeInfo& type, const GameObject* under = nullptr);
};

}  // namespace hr
