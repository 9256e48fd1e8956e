/*
 * Deep-copies a GameObject tree in two passes that share a map from each original to its copy.
 * CopyTree creates the objects and components and copies field values, which leaves references
 * pointing at the originals. RemapTree then redirects those whose target is in the map. It has to
 * wait for the full copy, because a reference may point to an object that is copied later.
 */
#include "platform/scene/ObjectCloner.h"

#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/CallList.h"
#include "platform/core/TypeInfo.h"

namespace hr {
namespace {

using Map = std::unordered_map<const Object*, Object*>;

// Skips destroyed components and children, and components whose type cannot be created. These get
// no map entry, so references to them are not redirected.
std::unique_ptr<GameObject> CopyTree(const GameObject& src, Map& map) {
  auto o = std::make_unique<GameObject>(src.name());
  map[&src] = o.get();
  o->SetTag(src.tag());
  o->SetLayer(src.layer());
  o->SetActive(src.activeSelf());
  Transform& t = o->transform();
  t.SetLocalPositionQuiet(src.transform().localPosition());
  t.SetLocalRotationQuiet(src.transform().localRotation());
  t.SetLocalScaleQuiet(src.transform().localScale());
  for (size_t i = 0; i < src.componentCount(); ++i) {
    Component* sc = src.GetComponentAt(i);
    const TypeInfo* type = sc->GetTypeInfo();
    if (sc->IsDestroyed() || !type || !type->create) {
      Log::Error("instantiate: " + src.Path() + ": a component without a registered type is not copied");
      continue;
    }
    std::unique_ptr<Component> c = type->create();
    for (const FieldInfo* f : type->AllFields())
      f->type->copy(f->addr(static_cast<Object*>(c.get())), f->addr(static_cast<Object*>(sc)));
    c->SetEnabled(sc->enabled());
    map[sc] = c.get();
    o->AddComponent(std::move(c));
  }
  for (size_t i = 0; i < src.childCount(); ++i) {
    const GameObject* ch = src.GetChild(i);
    if (!ch->IsDestroyed()) o->AdoptChild(CopyTree(*ch, map));
  }
  return o;
}

void Remap(const ValueType& vt, void* addr, const Map& map) {
  switch (vt.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef: {
      auto* r = static_cast<RefBase*>(addr);
      // A target outside the tree is not in the map, so the copy keeps sharing it with the
      // original. Null references are left alone too.
      if (auto it = map.find(r->GetObject()); it != map.end()) r->Set(it->second);
      return;
    }
    case ValueKind::Calls:
      for (auto& c : static_cast<CallList*>(addr)->calls)
        if (auto it = map.find(c.target.GetObject()); it != map.end()) c.target = static_cast<Component*>(it->second);
      return;
    case ValueKind::List:
      for (size_t i = 0, n = vt.listSize(addr); i < n; ++i) Remap(*vt.elem, vt.listAt(addr, i), map);
      return;
    case ValueKind::Record:
      for (const FieldInfo* f : vt.refType()->AllFields()) Remap(*f->type, f->addr(addr), map);
      return;
    default:
      return;
  }
}

void RemapTree(GameObject& o, const Map& map) {
  for (size_t i = 0; i < o.componentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    for (const FieldInfo* f : c->GetTypeInfo()->AllFields()) Remap(*f->type, f->addr(static_cast<Object*>(c)), map);
  }
  for (size_t i = 0; i < o.childCount(); ++i) RemapTree(*o.GetChild(i), map);
}

}  // namespace

std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& original) {
  Map map;
  auto copy = CopyTree(original, map);
  RemapTree(*copy, map);
  return copy;
}

GameObject* ObjectCloner::Instantiate(const GameObject& original, GameObject* parent) {
  auto copy = Clone(original);
  // Taken before the move empties `copy`; the tree then belongs to the parent or the engine, and
  // the caller gets a non-owning pointer.
  GameObject* raw = copy.get();
  if (parent) {
    parent->AdoptChild(std::move(copy));
  } else {
    Engine::Get().AttachRoot(std::move(copy));
  }
  return raw;
}

}  // namespace hr
