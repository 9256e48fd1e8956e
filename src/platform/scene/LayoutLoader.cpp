/*
 * Builds GameObject trees from layout JSON in two passes. The first creates objects and components
 * in document order and writes plain values and assets at once, but only queues object references,
 * component references and bound calls, because a path may name an object that comes later.
 * Builder::Resolve then looks up each queued path, checks the types and fills in the target. The
 * queues hold raw addresses inside components and pointers to the caller's Doc, so both must stay
 * alive and in place until Resolve returns. Mistakes reported through Fail surface as LayoutError.
 */
#include "platform/scene/LayoutLoader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Engine.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/LayoutError.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/ValueJson.h"

namespace hr {
using json = nlohmann::ordered_json;

namespace {

// Objects addressed by absolute paths ("/Root/Child") inside one document.
struct Doc {
  // Not owned. Build adds each top-level object here, and FindPath starts absolute paths from this
  // list.
  std::vector<GameObject*> roots;
};

// A reference field waiting for Resolve. `addr` is the RefBase inside the component, `from` is the
// object that relative paths start at, and `where` is the place to report if the lookup fails.
struct PendingRef {
  void* addr;
  const ValueType* type;
  std::string path;
  GameObject* from;
  const Doc* doc;
  std::string where;
};

// A bound call waiting for its target component. `call` points at an element of a CallList, so
// that list must not be resized before Resolve has run.
struct PendingCall {
  BoundCall* call;
  std::string target;
  GameObject* from;
  const Doc* doc;
  std::string where;
};

// Errors go through the shared reader ("<file>: <object path>: <what>") as LayoutErrors.
class Builder : public OrderedJsonReader {
 public:
  using OrderedJsonReader::OrderedJsonReader;

  std::unique_ptr<GameObject> Build(const json& j, const std::string& parentPath, Doc& doc);
  void Resolve();
  void ApplyComponentFields(Component& c, const json& fields, GameObject* from, const Doc& doc, const std::string& objPath);

 private:
  [[noreturn]] void Raise(const std::string& message) const override { throw LayoutError(message); }
  void ApplyObjectProps(GameObject& o, const json& j, const std::string& where, bool instance);
  void AddComponents(GameObject& o, const json& list, const Doc& doc, const std::string& objPath);
  void ApplyOverrides(GameObject& root, const json& overrides, const Doc& doc, const std::string& objPath);
  void ReadValue(const ValueType& vt, void* addr, const json& j, GameObject* from, const Doc& doc, const std::string& where);
  GameObject* FindPath(const std::string& path, GameObject* from, const Doc& doc) const;

  std::vector<PendingRef> refs_;
  std::vector<PendingCall> calls_;
  std::vector<std::unique_ptr<Doc>> docs_;
};

// The keys an object may have, including those that Build handles itself ("rect", "components",
// "children", "template", "overrides"). A new key must be added here too, or ApplyObjectProps
// refuses the document.
const std::set<std::string>& ObjectKeys() {
  static const std::set<std::string> k = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                          "rect", "components", "children", "template", "overrides"};
  return k;
}

// For an absolute path the first segment picks a root by name and the rest goes to its Find:
// "/Root/A/B" gives first "Root" and searches for "A/B". When several roots share the name, the
// search moves on to the next one if the rest is not found under the first. Returns null when
// nothing matches.
GameObject* Builder::FindPath(const std::string& path, GameObject* from, const Doc& doc) const {
  if (!path.empty() && path[0] == '/') {
    std::string rest = path.substr(1);
    size_t slash = rest.find('/');
    std::string first = rest.substr(0, slash);
    for (GameObject* r : doc.roots) {
      if (r->name() != first) continue;
      if (slash == std::string::npos) return r;
      if (GameObject* o = r->Find(rest.substr(slash + 1))) return o;
    }
    return nullptr;
  }
  // A relative path is searched from the object that holds the reference, not from the roots.
  return from ? from->Find(path) : nullptr;
}

// Checks all keys before it sets anything, so an unknown key fails with the object untouched.
// Properties that are absent keep their current values, which is how a template instance or an
// override changes only what the document names.
void Builder::ApplyObjectProps(GameObject& o, const json& j, const std::string& where, bool instance) {
  for (auto& [key, v] : j.items()) {
    if (!ObjectKeys().count(key)) Fail(where, "unknown key \"" + key + "\"");
    (void)instance;
  }
  std::string err;
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) Fail(where, "name: expected a text");
    o.SetName(it->get<std::string>());
  }
  if (auto it = j.find("tag"); it != j.end()) {
    if (!it->is_string()) Fail(where, "tag: expected a text");
    o.SetTag(it->get<std::string>());
  }
  if (auto it = j.find("layer"); it != j.end()) {
    if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31) Fail(where, "layer: expected 0 to 31");
    o.SetLayer(it->get<int>());
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean()) Fail(where, "active: expected true or false");
    o.SetActive(it->get<bool>());
  }
  Transform& t = o.transform();
  if (auto it = j.find("position"); it != j.end()) {
    Vector3 p;
    if (!ReadPlainValue(ValueTypeOf<Vector3>(), &p, *it, err)) Fail(where, "position: " + err);
    t.SetLocalPositionQuiet(p);
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    if (!it->is_number()) Fail(where, "rotation: expected degrees");
    t.SetLocalRotationQuiet(it->get<float>());
  }
  if (auto it = j.find("scale"); it != j.end()) {
    Vector3 s{1, 1, 1};
    if (!ReadPlainValue(ValueTypeOf<Vector3>(), &s, *it, err)) Fail(where, "scale: " + err);
    // A scale with two entries keeps z at 1, whatever the reader left there: [2, 3] gives (2, 3,
    // 1).
    if (it->size() == 2) s.z = 1;
    t.SetLocalScaleQuiet(s);
  }
}

// Reads one value of type `vt` into `addr`. Lists and records recurse, and `where` grows with them
// ("[2]", ".key") so that an error names the exact element. References and call targets are queued
// for Resolve; the other kinds are final when this returns.
void Builder::ReadValue(const ValueType& vt, void* addr, const json& j, GameObject* from, const Doc& doc,
                        const std::string& where) {
  switch (vt.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
      // Null and an empty text both clear the reference at once. Nothing is queued, so Resolve
      // never sees an empty path from here.
      if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        static_cast<RefBase*>(addr)->Set(nullptr);
        return;
      }
      if (!j.is_string()) Fail(where, "expected a path");
      refs_.push_back({addr, &vt, j.get<std::string>(), from, &doc, where});
      return;
    case ValueKind::Asset: {
      if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        *static_cast<Asset**>(addr) = nullptr;
        return;
      }
      if (!j.is_string()) Fail(where, std::string("expected the name of a ") + vt.assetKind);
      Asset* a = nullptr;
      try {
        a = Engine::Get().resources().LoadOrThrow(vt.assetKind, j.get<std::string>());
      } catch (const std::exception& e) {
        // Rethrown through Fail so that the message also names the place in this document that
        // asked for the asset.
        Fail(where, std::string(vt.assetKind) + " \"" + j.get<std::string>() + "\": " + e.what());
      }
      if (!a) Fail(where, std::string("missing ") + vt.assetKind + " \"" + j.get<std::string>() + "\"");
      *static_cast<Asset**>(addr) = a;
      return;
    }
    case ValueKind::Calls: {
      if (!j.is_array()) Fail(where, "expected a list of calls");
      auto& list = *static_cast<CallList*>(addr);
      list.calls.clear();
      // Sized once before the loop because calls_ keeps the address of each element. Appending
      // calls one at a time could reallocate the vector and leave the earlier addresses dangling.
      list.calls.resize(j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        const json& c = j[i];
        std::string w = where + "[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("target") || !c.contains("op") || !c["target"].is_string() || !c["op"].is_string())
          Fail(w, "a call needs \"target\" (path:Type) and \"op\"");
        BoundCall& bc = list.calls[i];
        bc.op = c["op"].get<std::string>();
        if (auto a = c.find("arg"); a != c.end()) {
          if (a->is_boolean()) { bc.arg.kind = CallArg::Kind::Bool; bc.arg.b = a->get<bool>(); }
          else if (a->is_number_integer()) { bc.arg.kind = CallArg::Kind::Int; bc.arg.i = a->get<int32_t>(); bc.arg.f = static_cast<float>(bc.arg.i); }
          else if (a->is_number()) { bc.arg.kind = CallArg::Kind::Float; bc.arg.f = a->get<float>(); }
          else if (a->is_string()) { bc.arg.kind = CallArg::Kind::String; bc.arg.s = a->get<std::string>(); }
          else Fail(w, "arg: expected an integer, number, bool or text");
        }
        for (auto& [k, v] : c.items())
          if (k != "target" && k != "op" && k != "arg") Fail(w, "unknown key \"" + k + "\"");
        calls_.push_back({nullptr, c["target"].get<std::string>(), from, &doc, w});
        calls_.back().call = &bc;
      }
      return;
    }
    case ValueKind::List: {
      if (!j.is_array()) Fail(where, "expected an array");
      // Resized before any element is read, since references inside the elements queue addresses
      // obtained from listAt.
      vt.listResize(addr, j.size());
      for (size_t i = 0; i < j.size(); ++i)
        ReadValue(*vt.elem, vt.listAt(addr, i), j[i], from, doc, where + "[" + std::to_string(i) + "]");
      return;
    }
    case ValueKind::Record: {
      if (!j.is_object()) Fail(where, "expected an object");
      const TypeInfo& t = *vt.refType();
      // Driven by the document's keys, so fields that the document leaves out are not touched
      // here.
      for (auto& [k, v] : j.items()) {
        const FieldInfo* f = t.FindField(k);
        if (!f) Fail(where, "unknown field " + t.name + "." + k);
        ReadValue(*f->type, f->addr(addr), v, from, doc, where + "." + k);
      }
      return;
    }
    default: {
      std::string err;
      if (!ReadPlainValue(vt, addr, j, err)) Fail(where, err);
    }
  }
}

// Writes the fields named in `fields` and leaves the others as they are, so it serves new
// components, overrides and live components alike. `from` is the object that relative paths in
// these fields start at. The caller must run Resolve afterwards, or references and call targets
// stay unset.
void Builder::ApplyComponentFields(Component& c, const json& fields, GameObject* from, const Doc& doc,
                                   const std::string& objPath) {
  const TypeInfo& t = *c.GetTypeInfo();
  for (auto& [k, v] : fields.items()) {
    if (k == "type") continue;
    std::string where = objPath + ": " + t.name + "." + k;
    // "enabled" goes through the setter instead of the field table, so this name is taken before
    // FindField is asked.
    if (k == "enabled") {
      if (!v.is_boolean()) Fail(where, "expected true or false");
      c.SetEnabled(v.get<bool>());
      continue;
    }
    const FieldInfo* f = t.FindField(k);
    if (!f) Fail(objPath + ": " + t.name, "unknown field \"" + k + "\"");
    // The field address is taken from the Object base, as ObjectCloner does. Passing the Component
    // pointer directly could give a different address when it converts to void*.
    ReadValue(*f->type, f->addr(static_cast<Object*>(&c)), v, from, doc, where);
  }
}

// Adds the listed components in document order, each one filled before the next is created. A
// component may still refer to a later one, because references wait for Resolve.
void Builder::AddComponents(GameObject& o, const json& list, const Doc& doc, const std::string& objPath) {
  if (!list.is_array()) Fail(objPath, "components: expected an array");
  for (const json& cj : list) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) Fail(objPath, "a component needs a \"type\"");
    std::string type = cj["type"].get<std::string>();
    const TypeInfo* t = TypeRegistry::Find(type);
    if (!t || !t->isComponent) Fail(objPath, "unknown component type \"" + type + "\"");
    if (!t->create) Fail(objPath, "component type \"" + type + "\" cannot be created (abstract)");
    Component* c = o.AddComponent(*t);
    ApplyComponentFields(*c, cj, &o, doc, objPath);
  }
}

// A key is "path", "path:Type" or "path:Type#n", where an empty path or "." means the root itself.
// Without a type the value holds object properties; with one it holds component fields.
// "Panel/Icon:Image#1" splits into path "Panel/Icon", type "Image" and index 1, the second match
// on that object.
void Builder::ApplyOverrides(GameObject& root, const json& overrides, const Doc& doc, const std::string& objPath) {
  if (!overrides.is_object()) Fail(objPath, "overrides: expected an object");
  for (auto& [key, v] : overrides.items()) {
    size_t colon = key.find(':');
    std::string path = key.substr(0, colon);
    GameObject* target = path.empty() || path == "." ? &root : root.Find(path);
    std::string where = objPath + "/" + path;
    if (!target) Fail(objPath, "override: no object \"" + path + "\" in the template");
    if (!v.is_object()) Fail(where, "override: expected an object");
    if (colon == std::string::npos) {
      ApplyObjectProps(*target, v, where, true);
      continue;
    }
    std::string type = key.substr(colon + 1);
    size_t index = 0;
    if (size_t hash = type.find('#'); hash != std::string::npos) {
      index = std::stoul(type.substr(hash + 1));
      type = type.substr(0, hash);
    }
    const TypeInfo* t = TypeRegistry::Find(type);
    if (!t) Fail(where, "unknown component type \"" + type + "\"");
    Component* found = nullptr;
    for (size_t i = 0, n = 0; i < target->componentCount(); ++i) {
      Component* c = target->GetComponentAt(i);
      // n goes up only for components that are of the type or derived from it, because && skips
      // n++ for the others. With index 1 the first match compares 0 and the second compares 1 and
      // is taken.
      if (c->GetTypeInfo() && c->GetTypeInfo()->IsA(*t) && n++ == index) {
        found = c;
        break;
      }
    }
    if (!found) Fail(where, "override: no " + type + " component");
    // References in an override are paths of the outer document, relative to the overridden object.
    ApplyComponentFields(*found, v, target, doc, where);
  }
}

// Builds one object and, by recursion, its children. It starts from a template clone or a new
// GameObject, then applies properties, rect, components, overrides and children in that order. An
// empty `parentPath` marks a top-level object. The result is owned by the caller, and its
// references are unset until Resolve.
std::unique_ptr<GameObject> Builder::Build(const json& j, const std::string& parentPath, Doc& doc) {
  if (!j.is_object()) Fail(parentPath, "expected an object");
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
  std::unique_ptr<GameObject> o;
  if (auto t = j.find("template"); t != j.end()) {
    if (!t->is_string()) Fail(parentPath + "/" + name, "template: expected a name");
    Asset* a = nullptr;
    try {
      a = Engine::Get().resources().LoadOrThrow(Template::kAssetKind, t->get<std::string>());
    } catch (const std::exception& e) {
      Fail(parentPath + "/" + name, "template \"" + t->get<std::string>() + "\": " + e.what());
    }
    if (!a) Fail(parentPath + "/" + name, "missing template \"" + t->get<std::string>() + "\"");
    o = static_cast<Template*>(a)->Clone();
    // Without a name in the document the clone keeps the template's name, and paths in error
    // messages should show that one.
    if (!j.contains("name")) name = o->name();
  } else {
    o = std::make_unique<GameObject>(name);
  }
  const std::string path = parentPath + "/" + name;
  ApplyObjectProps(*o, j, path, false);
  // Only top-level objects are recorded. Children are always built with a parent path that starts
  // with "/", so they never enter the list.
  if (parentPath.empty()) doc.roots.push_back(o.get());
  // "rect" is a short form for a RectTransform component, added ahead of those in "components".
  if (auto r = j.find("rect"); r != j.end()) {
    const TypeInfo* rt = TypeRegistry::Find("RectTransform");
    if (!rt || !rt->create) Fail(path, "rect: no RectTransform type is registered");
    json fields = *r;
    fields["type"] = "RectTransform";
    Component* c = o->AddComponent(*rt);
    ApplyComponentFields(*c, fields, o.get(), doc, path);
  }
  if (auto c = j.find("components"); c != j.end()) AddComponents(*o, *c, doc, path);
  // Runs after "components" and before "children", so an override can reach components added just
  // above, but not objects from this object's own "children" list.
  if (auto ov = j.find("overrides"); ov != j.end()) ApplyOverrides(*o, *ov, doc, path);
  if (auto ch = j.find("children"); ch != j.end()) {
    if (!ch->is_array()) Fail(path, "children: expected an array");
    for (const json& cj : *ch) o->AdoptChild(Build(cj, path, doc));
  }
  return o;
}

// Second pass: binds every queued reference, then every queued call, and throws at the first that
// fails. Call it once the whole document is built, so that paths can reach objects declared after
// the ones that use them.
void Builder::Resolve() {
  for (auto& r : refs_) {
    std::string path = r.path;
    std::string type;
    if (r.type->kind == ValueKind::ComponentRef) {
      // Only component references carry a type suffix, split at the last colon:
      // "/Menu/Title:Label" gives path "/Menu/Title" and type "Label". With ":Label" the path is
      // empty and the component is sought on the referring object itself.
      size_t colon = path.rfind(':');
      if (colon != std::string::npos) {
        type = path.substr(colon + 1);
        path = path.substr(0, colon);
      }
    }
    GameObject* o = path.empty() || path == "." ? r.from : FindPath(path, r.from, *r.doc);
    if (!o) Fail(r.where, "no object at \"" + r.path + "\"");
    if (r.type->kind == ValueKind::ObjectRef) {
      static_cast<RefBase*>(r.addr)->Set(o);
      continue;
    }
    // Without a suffix the field's own type is searched for. A named type narrows the search and
    // must derive from the field's type, since the reference is set without a further check.
    const TypeInfo* want = r.type->refType();
    if (!type.empty()) {
      const TypeInfo* named = TypeRegistry::Find(type);
      if (!named) Fail(r.where, "unknown component type \"" + type + "\"");
      if (!named->IsA(*want)) Fail(r.where, type + " is not a " + want->name);
      want = named;
    }
    Component* c = o->GetComponent(*want);
    if (!c) Fail(r.where, "no " + want->name + " on \"" + path + "\"");
    static_cast<RefBase*>(r.addr)->Set(c);
  }
  for (auto& pc : calls_) {
    size_t colon = pc.target.rfind(':');
    if (colon == std::string::npos) Fail(pc.where, "target: expected \"path:Type\"");
    std::string path = pc.target.substr(0, colon), type = pc.target.substr(colon + 1);
    GameObject* o = path.empty() || path == "." ? pc.from : FindPath(path, pc.from, *pc.doc);
    if (!o) Fail(pc.where, "no object at \"" + path + "\"");
    const TypeInfo* t = TypeRegistry::Find(type);
    if (!t) Fail(pc.where, "unknown component type \"" + type + "\"");
    Component* c = o->GetComponent(*t);
    if (!c) Fail(pc.where, "no " + type + " on \"" + path + "\"");
    // Looked up in the type of the component that was found, which may be derived from the type
    // the target names.
    const OpInfo* op = c->GetTypeInfo()->FindOp(pc.call->op);
    if (!op) Fail(pc.where, type + " has no operation \"" + pc.call->op + "\"");
    if (!op->invoke) Fail(pc.where, type + "." + pc.call->op + " takes several arguments; a layout binds at most one");
    // A call without "arg" passes here whatever the operation takes. Otherwise the kinds must be
    // equal, except that an integer is accepted for a Float operation, so a layout can write 1
    // instead of 1.0.
    if (pc.call->arg.kind != CallArg::Kind::None && op->arg != pc.call->arg.kind &&
        !(op->arg == CallArg::Kind::Float && pc.call->arg.kind == CallArg::Kind::Int))
      Fail(pc.where, "argument does not fit " + type + "." + pc.call->op);
    // Changing the kind is enough, because ReadValue has already stored the integer in arg.f.
    if (op->arg == CallArg::Kind::Float && pc.call->arg.kind == CallArg::Kind::Int) pc.call->arg.kind = CallArg::Kind::Float;
    pc.call->target = c;
  }
  refs_.clear();
  calls_.clear();
}

}  // namespace

// Builds all roots before resolving, so objects can refer to each other across roots. `doc` must
// outlive Resolve because the queued entries point to it. If anything throws, `out` frees the
// trees already added.
std::vector<std::unique_ptr<GameObject>> LayoutLoader::LoadScene(const std::string& file, const std::string& text) {
  Builder b(file);
  json j = b.Parse(text);
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) b.Fail("", "a scene needs \"objects\": [...]");
  Doc doc;
  std::vector<std::unique_ptr<GameObject>> out;
  for (const json& o : j["objects"]) out.push_back(b.Build(o, "", doc));
  b.Resolve();
  return out;
}

// The object is the only root of its document, so absolute paths inside it begin with its own
// name.
std::unique_ptr<GameObject> LayoutLoader::LoadObject(const std::string& file, const std::string& text) {
  Builder b(file);
  json j = b.Parse(text);
  Doc doc;
  auto o = b.Build(j, "", doc);
  b.Resolve();
  return o;
}

// Uses the engine's current roots as the document, so absolute paths reach live objects, while
// relative ones start at the component's owner. Values are written straight into the component; if
// a later field fails, those already written stay.
void LayoutLoader::ApplyFields(Component& c, const std::string& jsonObject) {
  Builder b("(fields)");
  json j = b.Parse(jsonObject);
  Doc doc;
  for (auto& r : Engine::Get().roots()) doc.roots.push_back(r.get());
  b.ApplyComponentFields(c, j, &c.gameObject(), doc, c.gameObject().Path());
  b.Resolve();
}

}  // namespace hr
