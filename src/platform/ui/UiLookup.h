#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace hr {

// A registered component type on an object, found through the type registry (cheaper than
// dynamic_cast in the per-frame walks over a screen's tree).
template <class T>
T* FindUiComponent(const GameObject& o) {
  const TypeInfo& want = T::StaticType();
  for (size_t i = 0; i < o.componentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    const TypeInfo* t = c->GetTypeInfo();
    if (t && !c->IsDestroyed() && t->IsA(want)) return static_cast<T*>(c);
  }
  return nullptr;
}

// Calls fn for each live component of type T on the object, in order.
template <class T, class Fn>
void ForEachUiComponent(const GameObject& o, Fn&& fn) {
  const TypeInfo& want = T::StaticType();
  for (size_t i = 0; i < o.componentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    const TypeInfo* t = c->GetTypeInfo();
    if (t && !c->IsDestroyed() && t->IsA(want)) fn(static_cast<T*>(c));
  }
}

}  // namespace hr
