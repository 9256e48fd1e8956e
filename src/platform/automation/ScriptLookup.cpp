/*
 * Resolves script paths to live objects, then to a component and the address of one of its fields.
 * FindField builds on FindComponent, which builds on FindObject, and the first step to fail puts
 * its reason in why. "@Type" roots go to the registered resolvers before the loaded objects are
 * scanned. Results are not cached, and a FieldTarget holds raw pointers that last no longer than
 * the component.
 */
#include "platform/automation/ScriptLookup.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace hr {
namespace {

std::vector<ScriptLookup::TypeResolver>& Resolvers() {
  // Built on first use, so resolvers can be added from static initialisers in any order.
  static std::vector<ScriptLookup::TypeResolver> r;
  return r;
}

// A resolver may answer with an object or a component; null passes through both casts and comes
// back as null.
GameObject* ObjectOf(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return g;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  return nullptr;
}

GameObject* FindByType(const std::string& typeName) {
  for (auto& r : Resolvers())
    if (GameObject* g = ObjectOf(r(typeName))) return g;
  const TypeInfo* t = TypeRegistry::Find(typeName);
  if (!t || !t->isComponent) return nullptr;
  std::vector<Component*> found = ScriptLookup::ActiveComponents(*t);
  return found.empty() ? nullptr : &found.front()->gameObject();
}

}  // namespace

void ScriptLookup::AddTypeResolver(TypeResolver resolver) { Resolvers().push_back(std::move(resolver)); }

GameObject* ScriptLookup::FindObject(const std::string& path) {
  if (path.empty() || path[0] != '@') return GameObject::FindPath(path);
  size_t slash = path.find('/');
  // For "@Door/Handle" the slash is at 5, so the type is the 4 characters after '@' and "Handle"
  // is looked up below the root.
  GameObject* root = FindByType(path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
  if (!root || slash == std::string::npos) return root;
  return root->Find(std::string_view(path).substr(slash + 1));
}

Component* ScriptLookup::FindComponent(const std::string& path, const std::string& type, std::string& why) {
  GameObject* o = FindObject(path);
  if (!o) return why = "no object", nullptr;
  const TypeInfo* t = TypeRegistry::Find(type);
  if (!t || !t->isComponent) return why = "no component type " + type, nullptr;
  Component* c = o->GetComponent(*t);
  if (!c) why = "no " + type;
  return c;
}

bool ScriptLookup::FindField(const MemberPath& m, FieldTarget& out, std::string& why) {
  Component* c = FindComponent(m.path, m.type, why);
  if (!c) return false;
  const FieldInfo* f = c->GetTypeInfo()->FindField(m.member);
  if (!f) return why = "no field " + m.member, false;
  out = {c, f, f->addr(static_cast<Object*>(c))};
  return true;
}

std::vector<Component*> ScriptLookup::ActiveComponents(const TypeInfo& type, const GameObject* under) {
  std::vector<Component*> out;
  std::vector<GameObject*> tree;
  for (auto& r : Engine::Get().roots()) r->CollectTree(tree);
  for (GameObject* o : tree) {
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    // The object given as under is itself included, besides its descendants.
    if (under && o != under && !o->IsDescendantOf(under)) continue;
    for (size_t i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      // IsA lets components of derived types through; the type info is tested for null before it
      // is used.
      if (c && !c->IsDestroyed() && c->enabled() && c->GetTypeInfo() && c->GetTypeInfo()->IsA(type)) out.push_back(c);
    }
  }
  return out;
}

}  // namespace hr
