/*
 * Turns C++ classes into TypeInfo entries that can be read at run time. A registration macro
 * defines a class's StaticType(), whose first call builds the entry through TypeBuilder and adds
 * it to TypeRegistry; a static flag makes that call during program start. ValueTraits supplies one
 * shared ValueType per field type, and TypeBuilder stores it beside a function that finds the
 * field inside an object. Operations become lambdas that take CallArg values and cast the object
 * back to its class. For components, the masks of handled notifications are worked out at compile
 * time.
 */
#pragma once
// Registration of component types and records with their fields and bindable operations.
//
//   class Foo : public Component { HR_COMPONENT(Foo) public: int Speed = 0; void Go(int); };
//   HR_REGISTER_COMPONENT(Foo, Component) { t.Field("Speed", &Foo::Speed); t.Op("Go", &Foo::Go); }
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Asset.h"
#include "platform/scene/CallList.h"
#include "platform/core/TypeInfo.h"

namespace hr {

template <class T, class = void>
struct HasStaticType : std::false_type {};
template <class T>
struct HasStaticType<T, std::void_t<decltype(T::StaticType())>> : std::true_type {};

template <class T>
struct ValueTraits;

template <class T>
const ValueType& ValueTypeOf() { return ValueTraits<T>::Get(); }

template <class T>
void CopyAssign(void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); }

#define HR_SIMPLE_VALUE(Type, Kind)                                      \
  template <>                                                            \
  struct ValueTraits<Type> {                                             \
    static const ValueType& Get() {                                      \
      static const ValueType v{ValueKind::Kind, nullptr, nullptr, nullptr, \
                               nullptr, nullptr, nullptr, &CopyAssign<Type>}; \
      return v;                                                          \
    }                                                                    \
  };
// Ref<GameObject> is in this list, so its full specialisation is chosen over the Ref<T> one below,
// which would demand a Component.
HR_SIMPLE_VALUE(bool, Bool)
HR_SIMPLE_VALUE(int32_t, Int)
HR_SIMPLE_VALUE(float, Float)
HR_SIMPLE_VALUE(std::string, String)
HR_SIMPLE_VALUE(Vector2, Vec2)
HR_SIMPLE_VALUE(Vector3, Vec3)
HR_SIMPLE_VALUE(Color, Color)
HR_SIMPLE_VALUE(CallList, Calls)
HR_SIMPLE_VALUE(Ref<GameObject>, ObjectRef)
#undef HR_SIMPLE_VALUE

template <class T>
struct ValueTraits<Ref<T>> {
  static_assert(std::is_base_of_v<Component, T>, "Ref fields point at objects or components");
  // Stored as a function and not called while the field is described: a Node component may have a
  // Ref<Node> field, and entering Node::StaticType() again while its static is still being
  // initialised is undefined behaviour.
  static const TypeInfo* Type() { return &T::StaticType(); }
  static const ValueType& Get() {
    static const ValueType v{ValueKind::ComponentRef, &Type, nullptr, nullptr, nullptr, nullptr, nullptr, &CopyAssign<Ref<T>>};
    return v;
  }
};

// Copying such a field copies the pointer alone, so the original and the copy share one asset.
template <class T>
struct ValueTraits<T*> {
  static_assert(std::is_base_of_v<Asset, T>, "pointer fields hold assets");
  static const ValueType& Get() {
    static const ValueType v{ValueKind::Asset, nullptr, T::kAssetKind, nullptr, nullptr, nullptr, nullptr, &CopyAssign<T*>};
    return v;
  }
};

// A list is described through its element type, so nesting works by recursion: a vector of float
// vectors is a List whose elem is a List whose elem is Float. std::vector<bool> does not compile
// here, because its elements have no address for At to return.
template <class E>
struct ValueTraits<std::vector<E>> {
  using V = std::vector<E>;
  static size_t Size(const void* p) { return static_cast<const V*>(p)->size(); }
  static void Resize(void* p, size_t n) { static_cast<V*>(p)->resize(n); }
  static void* At(void* p, size_t i) { return &(*static_cast<V*>(p))[i]; }
  static const ValueType& Get() {
    static const ValueType v{ValueKind::List, nullptr, nullptr, &ValueTypeOf<E>(), &Size, &Resize, &At, &CopyAssign<V>};
    return v;
  }
};

// Enums are stored as 32-bit integers; records are registered plain structs.
template <class T>
struct ValueTraits {
  static const TypeInfo* Type() { return &T::StaticType(); }
  static const ValueType& Get() {
    if constexpr (std::is_enum_v<T>) {
      // Code that handles ValueKind::Int writes a whole int32_t at the field's address, so a
      // narrower enum would have its neighbours overwritten.
      static_assert(sizeof(T) == sizeof(int32_t), "enum fields are 32-bit");
      static const ValueType v{ValueKind::Int, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CopyAssign<T>};
      return v;
    } else {
      static_assert(HasStaticType<T>::value, "field type is not reflectable");
      static const ValueType v{ValueKind::Record, &Type, nullptr, nullptr, nullptr, nullptr, nullptr, &CopyAssign<T>};
      return v;
    }
  }
};

// Left undefined for other types, so an operation with, say, a double parameter fails to compile.
// Get reads its member without looking at the argument's kind; the caller must have matched it
// first.
template <class T>
struct ArgKindOf;
template <> struct ArgKindOf<int32_t> { static constexpr auto kind = CallArg::Kind::Int; static int32_t Get(const CallArg& a) { return a.i; } };
template <> struct ArgKindOf<float> { static constexpr auto kind = CallArg::Kind::Float; static float Get(const CallArg& a) { return a.f; } };
template <> struct ArgKindOf<bool> { static constexpr auto kind = CallArg::Kind::Bool; static bool Get(const CallArg& a) { return a.b; } };
template <> struct ArgKindOf<std::string> { static constexpr auto kind = CallArg::Kind::String; static const std::string& Get(const CallArg& a) { return a.s; } };

// A hook still Component's own: the type does not handle that notification. A hook redeclared
// out of reach (private) counts as overridden.
using PointerHookFn = void (Component::*)(const PointerEvent&);
using TriggerHookFn = void (Component::*)(Collider2D&);
using CollisionHookFn = void (Component::*)(const Collision2D&);
// The type of &T::Hook names the class that declares the hook, not T. If Button overrides
// OnPointerClick and BigButton derives from Button, &BigButton::OnPointerClick is a Button member
// pointer, differs from Fn, and the bit is set for both classes. An expression that does not
// compile makes the requires false instead of stopping the build.
#define HR_INHERITS_HOOK(Hook, Fn) requires { requires std::is_same_v<decltype(&T::Hook), Fn>; }
template <class T>
constexpr uint8_t PointerHooksOf() {
  uint8_t m = 0;
  if constexpr (!HR_INHERITS_HOOK(OnPointerDown, PointerHookFn)) m |= kPointerDown;
  if constexpr (!HR_INHERITS_HOOK(OnPointerUp, PointerHookFn)) m |= kPointerUp;
  if constexpr (!HR_INHERITS_HOOK(OnPointerClick, PointerHookFn)) m |= kPointerClick;
  if constexpr (!HR_INHERITS_HOOK(OnPointerEnter, PointerHookFn)) m |= kPointerEnter;
  if constexpr (!HR_INHERITS_HOOK(OnPointerExit, PointerHookFn)) m |= kPointerExit;
  if constexpr (!HR_INHERITS_HOOK(OnDrag, PointerHookFn)) m |= kPointerDrag;
  return m;
}
template <class T>
constexpr uint8_t ContactHooksOf() {
  uint8_t m = 0;
  if constexpr (!HR_INHERITS_HOOK(OnTriggerEnter2D, TriggerHookFn)) m |= kTriggerEnter;
  if constexpr (!HR_INHERITS_HOOK(OnTriggerExit2D, TriggerHookFn)) m |= kTriggerExit;
  if constexpr (!HR_INHERITS_HOOK(OnCollisionEnter2D, CollisionHookFn)) m |= kCollisionEnter;
  if constexpr (!HR_INHERITS_HOOK(OnCollisionStay2D, CollisionHookFn)) m |= kCollisionStay;
  if constexpr (!HR_INHERITS_HOOK(OnCollisionExit2D, CollisionHookFn)) m |= kCollisionExit;
  return m;
}
#undef HR_INHERITS_HOOK

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : t_(t) {}

  // The member may be declared in a base C of T, since &Foo::Speed has the type of the class that
  // declares Speed. The stored ValueType address stays valid because the descriptor is a
  // function-local static.
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    t_.fields.push_back({std::move(name), &ValueTypeOf<M>(), MakeAddr<M, C>(member)});
    return *this;
  }

  // Two callables are stored for one operation: the first serves a call with a single bound
  // argument, the second a call with an argument list. Both ignore what they are given here. The
  // object must really be a C, as the static_cast does not check.
  template <class C>
  TypeBuilder& Op(std::string name, void (C::*fn)()) {
    t_.ops.push_back({std::move(name), CallArg::Kind::None,
                      [fn](Object* o, const CallArg&) { (static_cast<C*>(o)->*fn)(); }, {},
                      [fn](Object* o, const std::vector<CallArg>&) { (static_cast<C*>(o)->*fn)(); }});
    return *this;
  }
  // Plain drops const and the reference, so void(const std::string&) and void(std::string) both
  // register as String. The list form reads a[0], so the list must not be empty.
  template <class C, class A>
  TypeBuilder& Op(std::string name, void (C::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    t_.ops.push_back({std::move(name), ArgKindOf<Plain>::kind,
                      [fn](Object* o, const CallArg& a) { (static_cast<C*>(o)->*fn)(ArgKindOf<Plain>::Get(a)); },
                      {ArgKindOf<Plain>::kind},
                      [fn](Object* o, const std::vector<CallArg>& a) { (static_cast<C*>(o)->*fn)(ArgKindOf<Plain>::Get(a[0])); }});
    return *this;
  }
  // Operations of several parameters: scripts call them; layouts cannot bind them.
  template <class C, class A1, class A2, class... Rest>
  TypeBuilder& Op(std::string name, void (C::*fn)(A1, A2, Rest...)) {
    // The single-argument callable stays empty, so it must be tested before it is called.
    t_.ops.push_back({std::move(name), CallArg::Kind::None, {},
                      {ArgKindOf<std::remove_cvref_t<A1>>::kind, ArgKindOf<std::remove_cvref_t<A2>>::kind,
                       ArgKindOf<std::remove_cvref_t<Rest>>::kind...},
                      [fn](Object* o, const std::vector<CallArg>& a) {
                        InvokeAll(static_cast<C*>(o), fn, a, std::index_sequence_for<A1, A2, Rest...>{});
                      }});
    return *this;
  }

  static TypeInfo* Make(const char* name, const TypeInfo* base, void (*describe)(TypeBuilder<T>&)) {
    auto* t = new TypeInfo();  // lives for the whole program, like the class itself
    t->name = name;
    t->base = base;
    if constexpr (std::is_base_of_v<Component, T>) {
      t->isComponent = true;
      t->pointerHooks = PointerHooksOf<T>();
      t->contactHooks = ContactHooksOf<T>();
      // For an abstract class, or one without an accessible default constructor, create stays
      // empty and the type cannot be made by name.
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t->create = [] { return std::unique_ptr<Component>(new T()); };
    }
    TypeBuilder<T> b(*t);
    describe(b);
    // Added after describe has run, so the entry already has its fields and operations when the
    // registry receives it.
    TypeRegistry::Add(t);
    return t;
  }

 private:
  template <class C, class... Args, size_t... I>
  static void InvokeAll(C* self, void (C::*fn)(Args...), const std::vector<CallArg>& a, std::index_sequence<I...>) {
    (self->*fn)(ArgKindOf<std::remove_cvref_t<Args>>::Get(a[I])...);
  }

  // For a type derived from Object, the void* must have been made from an Object*, and the cast
  // goes back through Object* because that base need not sit at the start of T. For a record, the
  // void* is the address of the record itself.
  template <class M, class C>
  static std::function<void*(void*)> MakeAddr(M C::*member) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return [member](void* self) -> void* { return &(static_cast<T*>(static_cast<Object*>(self))->*member); };
    } else {
      return [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
    }
  }

  TypeInfo& t_;
};

}  // namespace hr

// Inside a class body: the type's reflection entry.
#define HR_COMPONENT(Cls)                                                   \
 public:                                                                    \
  static const ::hr::TypeInfo& StaticType();                                \
  const ::hr::TypeInfo* GetTypeInfo() const override { return &StaticType(); } \
                                                                            \
 private:

// Adds no virtual function, so a record keeps its plain layout. It also leaves the access level
// alone and must stand in a public part.
#define HR_RECORD(Cls) \
  static const ::hr::TypeInfo& StaticType();

// In the .cpp, inside namespace hr: registers the type, then the body describes its fields.
#define HR_REGISTER_TYPE(Cls, BasePtr)                                                      \
  static void Cls##_Describe(::hr::TypeBuilder<Cls>& t);                                     \
  const ::hr::TypeInfo& Cls::StaticType() {                                                  \
    static const ::hr::TypeInfo* info = ::hr::TypeBuilder<Cls>::Make(#Cls, BasePtr, &Cls##_Describe); \
    return *info;                                                                            \
  }                                                                                          \
  [[maybe_unused]] static const bool Cls##_registered = (Cls::StaticType(), true);           \
  static void Cls##_Describe([[maybe_unused]] ::hr::TypeBuilder<Cls>& t)

// Base::StaticType() is evaluated as an argument of Make, so a base is registered before its
// derived class, in whatever order the source files are initialised.
#define HR_REGISTER_COMPONENT(Cls, Base) HR_REGISTER_TYPE(Cls, &Base::StaticType())
#define HR_REGISTER_RECORD(Cls) HR_REGISTER_TYPE(Cls, nullptr)
