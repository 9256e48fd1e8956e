/*
 * Looks up fields and operations along a type's base chain, and types by name in a shared
 * registry. The registry keeps bare pointers, so a registered TypeInfo must outlive its use there.
 */
#include "platform/core/TypeInfo.h"

#include <map>

namespace hr {
namespace {
// The transparent comparator lets Find search by string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> m;
  return m;
}
}  // namespace

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (base) out = base->AllFields();
  // Points into the type's own vector, so adding fields later can invalidate the result.
  for (auto& f : fields) out.push_back(&f);
  return out;
}

// Searches the type before its bases, so a derived field hides an inherited one of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* p = this; p; p = p->base)
    for (auto& f : p->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  for (const TypeInfo* p = this; p; p = p->base)
    for (auto& o : p->ops)
      if (o.name == n) return &o;
  return nullptr;
}

// A second type of the same name replaces the first.
void TypeRegistry::Add(const TypeInfo* t) { Types()[t->name] = t; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& m = Types();
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> v;
  for (auto& [k, t] : Types()) v.push_back(t);
  return v;
}

}  // namespace hr
