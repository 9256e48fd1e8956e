#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Component;
class Object;
class TypeInfo;

// What a registered field holds; the layout loader, instantiate, the record serializer and the
// automation interface all work from this.
enum class ValueKind : uint8_t {
  Bool, Int, Float, String, Vec2, Vec3, Color,
  ObjectRef,     // Ref<GameObject>
  ComponentRef,  // Ref<T> with T a component type
  Asset,         // T* with T an asset kind (template, sprite, clip, text, material)
  Calls,         // CallList bound in the layout
  List,          // std::vector of any of these
  Record,        // a registered plain struct
};

struct ValueType {
  ValueKind kind;
  const TypeInfo* (*refType)() = nullptr;  // component type or record type
  const char* assetKind = nullptr;
  const ValueType* elem = nullptr;          // list element
  size_t (*listSize)(const void*) = nullptr;
  void (*listResize)(void*, size_t) = nullptr;
  void* (*listAt)(void*, size_t) = nullptr;
  void (*copy)(void* dst, const void* src) = nullptr;
};

struct FieldInfo {
  std::string name;
  const ValueType* type;
  // Address of the field in an instance: for components the argument is the Object*, for
  // records the record's own address.
  std::function<void*(void* self)> addr;
};

// One optional argument of a bound call.
struct CallArg {
  enum class Kind : uint8_t { None, Int, Float, Bool, String } kind = Kind::None;
  int32_t i = 0;
  float f = 0;
  bool b = false;
  std::string s;
};

// A bindable operation. Layouts bind operations of at most one parameter (`arg`, `invoke`);
// scripts call any of them with every parameter (`params`, `invokeWith`).
struct OpInfo {
  std::string name;
  CallArg::Kind arg;  // the one parameter, or None (also for operations of several)
  std::function<void(Object*, const CallArg&)> invoke;  // empty for operations of several
  std::vector<CallArg::Kind> params;
  std::function<void(Object*, const std::vector<CallArg>&)> invokeWith;
};

// Bits of TypeInfo::pointerHooks.
enum PointerHook : uint8_t {
  kPointerDown = 1, kPointerUp = 2, kPointerClick = 4, kPointerEnter = 8, kPointerExit = 16, kPointerDrag = 32,
};

// Bits of TypeInfo::contactHooks.
enum ContactHook : uint8_t {
  kTriggerEnter = 1, kTriggerExit = 2, kCollisionEnter = 4, kCollisionStay = 8, kCollisionExit = 16,
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  bool isComponent = false;
  // Pointer hooks of Component that the type (or a registered base) overrides: bits of
  // PointerHook. The UI routes each pointer notification to the nearest object that handles it.
  uint8_t pointerHooks = 0;
  // Physics hooks of Component that the type (or a registered base) overrides: bits of
  // ContactHook. The physics builds a collision stay only for objects with a component that hears it.
  uint8_t contactHooks = 0;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types and records
  std::vector<FieldInfo> fields;                       // own fields only
  std::vector<OpInfo> ops;

  bool IsA(const TypeInfo& t) const {
    for (const TypeInfo* p = this; p; p = p->base)
      if (p == &t) return true;
    return false;
  }
  // Own and inherited fields, base first.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(std::string_view n) const;
  const OpInfo* FindOp(std::string_view n) const;
};

class TypeRegistry {
 public:
  static void Add(const TypeInfo* t);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

}  // namespace hr
