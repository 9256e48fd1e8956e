// Automation commands over objects and components: fields, bound operations, positions,
// visibility and counts (pictures: UiCommands; teleport: PhysicsCommands). Paths take `@Type` roots (ScriptLookup).
#include <charconv>

#include "platform/automation/ScriptLookup.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/ValueText.h"

namespace hr {
namespace {

using C = ScriptRunner::Context;
using A = const ScriptArgs&;

// Formats as float, not double, so 0.1f prints "0.1" and not the longer digits of its double
// value.
std::string Num(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

// False means the query itself is malformed. A target that cannot be found still returns true,
// with the reason as the value, so it shows up as what was read.
bool ReadField(A k, std::string& v) {
  MemberPath m;
  if (!k.Member(0, m)) return v = k.error(), false;
  FieldTarget f;
  std::string why;
  v = ScriptLookup::FindField(m, f, why) ? ValueText::Format(*f.field->type, f.addr) : why;
  return true;
}

// "x y" of the object's world position; with a key word "x" or "y" that coordinate alone.
bool ReadPos(A k, std::string& v) {
  // Choice sets 0 for x and 1 for y; 2 stays when no axis was named and means both.
  size_t axis = 2;
  if (k.size() == 2 && !k.Choice(1, {"x", "y"}, axis)) return v = k.error(), false;
  GameObject* o = ScriptLookup::FindObject(k[0]);
  if (!o) return v = "no object", true;
  Vector3 p = o->transform().position();
  v = axis == 0 ? Num(p.x) : axis == 1 ? Num(p.y) : Num(p.x) + " " + Num(p.y);
  return true;
}

// "PATH X Y TOL" (both coordinates within TOL) or "PATH [x|y] V", "PATH [x|y] OP V", "PATH [x|y] ~V±T".
bool SplitPos(A w, size_t& keyWords, Comparison& want) {
  double x, y, tol;
  // The four-word form is tried first: "/A 1 2 0.1" has one key word and wants x within 0.1 of 1
  // and y within 0.1 of 2. A negative tolerance is refused.
  if (w.size() == 4 && ScriptArgs::ParseNumber(w[1], x) && ScriptArgs::ParseNumber(w[2], y) && ScriptArgs::ParseNumber(w[3], tol)) {
    keyWords = 1;
    want = Comparison::NearAll({x, y}, tol);
    return tol >= 0;
  }
  // The axis belongs to the key: "/A x >= 3" has two key words, and the comparison starts at word
  // 2.
  keyWords = w.size() >= 2 && (w[1] == "x" || w[1] == "y") ? 2 : 1;
  return w.size() > keyWords && w.Compare(keyWords, want);
}

bool ReadActive(A k, std::string& v) {
  GameObject* o = ScriptLookup::FindObject(k[0]);
  // A missing object reads "false", the same as an inactive one.
  v = o && o->activeInHierarchy() ? "true" : "false";
  return true;
}

// TYPE [FIELD=V]… [under PATH]: enabled components on active objects.
bool ReadCount(A k, std::string& v) {
  const TypeInfo* t = TypeRegistry::Find(k[0]);
  if (!t || !t->isComponent) return v = "count: no component type " + k[0], false;
  std::vector<std::pair<const FieldInfo*, std::string>> filters;
  const GameObject* under = nullptr;
  for (size_t i = 1; i < k.size(); ++i) {
    // "under" takes the next word as its path. As the last word it falls through to the field
    // check and is reported there. If it is repeated, the last path wins.
    if (k[i] == "under" && i + 1 < k.size()) {
      under = ScriptLookup::FindObject(k[++i]);
      if (!under) return v = "0", true;  // nothing lies under a missing object
      continue;
    }
    // Splits at the first '=', so the wanted value may contain more of them.
    size_t eq = k[i].find('=');
    const FieldInfo* f = eq == std::string::npos ? nullptr : t->FindField(k[i].substr(0, eq));
    if (!f) return v = "count: expected FIELD=VALUE of " + k[0] + " or under PATH, got " + k[i], false;
    filters.emplace_back(f, k[i].substr(eq + 1));
  }
  int n = 0;
  for (Component* c : ScriptLookup::ActiveComponents(*t, under)) {
    bool all = true;
    // The filters are joined by "and"; with none, each component found is counted.
    for (auto& [f, want] : filters) all = all && ValueText::Matches(*f->type, f->addr(static_cast<Object*>(c)), want);
    n += all;
  }
  v = std::to_string(n);
  return true;
}

bool ReadCallArgs(C& c, A a, const OpInfo& op, std::vector<CallArg>& out) {
  // Word 0 names the operation, so parameter i is read from word i + 1. Call has already read word
  // 0, so the subtraction cannot wrap below zero.
  if (a.size() - 1 != op.params.size())
    return c.Fail("call " + a[0] + ": takes " + std::to_string(op.params.size()) + " argument(s)");
  for (size_t i = 0; i < op.params.size(); ++i) {
    CallArg arg;
    arg.kind = op.params[i];
    bool ok = true;
    switch (arg.kind) {
      case CallArg::Kind::Int: ok = a.Int(i + 1, arg.i); break;
      case CallArg::Kind::Float: ok = a.Float(i + 1, arg.f); break;
      case CallArg::Kind::Bool: ok = a.Bool(i + 1, arg.b); break;
      case CallArg::Kind::String: arg.s = a[i + 1]; break;
      case CallArg::Kind::None: break;
    }
    if (!ok) return c.Fail(a.error());
    out.push_back(std::move(arg));
  }
  return true;
}

bool Call(C& c, A a) {
  MemberPath m;
  if (!a.Member(0, m)) return c.Fail(a.error());
  std::string why;
  Component* comp = ScriptLookup::FindComponent(m.path, m.type, why);
  if (!comp) return c.Fail("call " + a[0] + ": " + why);
  // Looks on the component's own type, which may derive from the type named in the script.
  const OpInfo* op = comp->GetTypeInfo()->FindOp(m.member);
  if (!op) return c.Fail("call " + a[0] + ": " + m.type + " has no operation " + m.member);
  std::vector<CallArg> args;
  // The arguments are all read before the operation is invoked, so a bad one leaves the component
  // untouched.
  if (!ReadCallArgs(c, a, *op, args)) return false;
  op->invokeWith(comp, args);
  return true;
}

bool SetField(C& c, A a) {
  MemberPath m;
  if (!a.Member(0, m)) return c.Fail(a.error());
  FieldTarget f;
  std::string why;
  // FindField has to succeed first, since it supplies the type and address that Parse is given.
  // Either failure leaves its reason in why.
  if (!ScriptLookup::FindField(m, f, why) || !ValueText::Parse(*f.field->type, f.addr, a[1], why))
    return c.Fail("set field " + a[0] + ": " + why);
  return true;
}

struct ObjectCommands {
  ObjectCommands() {
    ScriptRunner::RegisterValue("field", {1, 1, "PATH:Type.Field VALUE"}, ReadField);
    // pos brings its own splitter because its wanted value can take three words and its key one or
    // two.
    ScriptRunner::RegisterValue("pos", {1, 2, "PATH X Y TOL | PATH [x|y] VALUE"}, ReadPos, SplitPos);
    ScriptRunner::RegisterValue("active", {1, 1, "PATH true|false"}, ReadActive);
    ScriptRunner::RegisterValue("count", {1, -1, "TYPE [FIELD=VALUE]… [under PATH] N"}, ReadCount);
    ScriptRunner::Register("set field", {2, 2, "PATH:Type.Field VALUE"}, SetField);
    ScriptRunner::Register("call", {1, -1, "PATH:Type.Operation ARGS…"}, Call);
  }
} objectCommands;

}  // namespace
}  // namespace hr
