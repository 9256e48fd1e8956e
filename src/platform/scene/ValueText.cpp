/*
 * Turns field values into text and back, steered by the ValueType that describes them. Parsing
 * resolves references and assets itself, refuses bound calls, and sends plain kinds through a JSON
 * value that ReadPlainValue stores. Formatting reads the raw memory and recurses into lists and
 * records. Matching formats the value first and compares number by number only for floats, vectors
 * and colours. The address must point at storage of the kind `vt` names, because it is cast
 * without a check.
 */
#include "platform/scene/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Asset.h"
#include "platform/scene/CallList.h"
#include "platform/scene/Resources.h"
#include "platform/scene/ValueJson.h"
#include "platform/core/Engine.h"

namespace hr {
namespace {
std::string Num(float f) {
  char buf[32];
  // Without a precision argument to_chars gives the shortest digits that read back as the same
  // float, so 0.1f becomes "0.1". It writes no terminating zero, hence the explicit end pointer.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}
std::string RefText(const Object* o) {
  if (!o) return "none";
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g->Path();
  // Same "path:Type" shape that ParseRef splits at its last colon.
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().Path() + ":" + c->GetTypeInfo()->name;
  return "?";
}
// The JSON a plain value's text stands for: "x y" vectors as arrays, texts as strings.
bool PlainJson(const ValueType& vt, const std::string& text, nlohmann::ordered_json& out) {
  using json = nlohmann::ordered_json;
  switch (vt.kind) {
    case ValueKind::String: out = text; return true;
    case ValueKind::Vec2:
    case ValueKind::Vec3:
    case ValueKind::Color: {
      out = json::array();
      std::istringstream in(text);
      std::string w;
      // The number of words is not checked here: "1 2 3" becomes [1, 2, 3] for any of these kinds,
      // and empty text becomes an empty array.
      while (in >> w) {
        char* end = nullptr;
        double d = std::strtod(w.c_str(), &end);
        // strtod stops at the first character it cannot use, so "1.5x" leaves `end` on the x and
        // is refused.
        if (*end) return false;
        out.push_back(d);
      }
      return true;
    }
    default:
      // The false turns exceptions off; bad input comes back as a discarded value instead of a
      // throw.
      out = json::parse(text, nullptr, false);
      return !out.is_discarded();
  }
}

bool ParseRef(const ValueType& vt, void* addr, const std::string& text, std::string& error) {
  auto* ref = static_cast<RefBase*>(addr);
  if (text == "none") return *ref = RefBase(nullptr), true;
  size_t colon = text.rfind(':');
  // For a component field "A/B:Image" is looked up as "A/B". An object field uses the whole text,
  // so a colon in a name survives there.
  GameObject* o = GameObject::FindPath(vt.kind == ValueKind::ComponentRef && colon != std::string::npos ? text.substr(0, colon) : text);
  if (!o) return error = "no object at " + text, false;
  if (vt.kind == ValueKind::ObjectRef) return *ref = RefBase(o), true;
  // The component type comes from the field, not from the text after the colon.
  Component* c = o->GetComponent(*vt.refType());
  if (!c) return error = "no " + vt.refType()->name + " on " + o->Path(), false;
  *ref = RefBase(c);
  return true;
}

}  // namespace

bool ValueText::Parse(const ValueType& vt, void* addr, const std::string& text, std::string& error) {
  switch (vt.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef: return ParseRef(vt, addr, text, error);
    case ValueKind::Asset: {
      Asset* a = text == "none" ? nullptr : Engine::Get().resources().Load(vt.assetKind, text);
      // A null asset is an error unless the text asked for "none"; on failure the field keeps its
      // old value.
      if (!a && text != "none") return error = std::string("no ") + vt.assetKind + " " + text, false;
      *static_cast<Asset**>(addr) = a;
      return true;
    }
    case ValueKind::Calls: return error = "bound calls are set in layouts only", false;
    default: break;
  }
  nlohmann::ordered_json j;
  if (!PlainJson(vt, text, j)) return error = "cannot read \"" + text + "\"", false;
  return ReadPlainValue(vt, addr, j, error);
}

std::string ValueText::Format(const ValueType& vt, const void* caddr) {
  void* addr = const_cast<void*>(caddr);
  switch (vt.kind) {
    case ValueKind::Bool: return *static_cast<bool*>(addr) ? "true" : "false";
    case ValueKind::Int: return std::to_string(*static_cast<int32_t*>(addr));
    case ValueKind::Float: return Num(*static_cast<float*>(addr));
    case ValueKind::String: return *static_cast<std::string*>(addr);
    case ValueKind::Vec2: {
      auto v = *static_cast<Vector2*>(addr);
      return Num(v.x) + " " + Num(v.y);
    }
    case ValueKind::Vec3: {
      auto v = *static_cast<Vector3*>(addr);
      return Num(v.x) + " " + Num(v.y) + " " + Num(v.z);
    }
    case ValueKind::Color: {
      auto c = *static_cast<Color*>(addr);
      return Num(c.r) + " " + Num(c.g) + " " + Num(c.b) + " " + Num(c.a);
    }
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef: return RefText(static_cast<RefBase*>(addr)->GetObject());
    case ValueKind::Asset: {
      Asset* a = *static_cast<Asset**>(addr);
      return a ? a->name() : "none";
    }
    // Only the count is shown; Parse refuses this kind, so the text cannot be read back.
    case ValueKind::Calls: return std::to_string(static_cast<CallList*>(addr)->calls.size()) + " calls";
    case ValueKind::List: {
      std::string s = "[";
      // The separator goes before every element but the first, and each element is formatted by
      // its own type, so nested lists work.
      for (size_t i = 0, n = vt.listSize(addr); i < n; ++i) s += (i ? ", " : "") + Format(*vt.elem, vt.listAt(addr, i));
      return s + "]";
    }
    case ValueKind::Record: {
      std::string s = "{";
      bool first = true;
      for (const FieldInfo* f : vt.refType()->AllFields()) {
        s += (first ? "" : ", ") + f->name + ": " + Format(*f->type, f->addr(addr));
        first = false;
      }
      return s + "}";
    }
  }
  return "?";
}

bool ValueText::Matches(const ValueType& vt, const void* addr, const std::string& expected) {
  std::string got = Format(vt, addr);
  if (got == expected) return true;
  if (vt.kind == ValueKind::Float || vt.kind == ValueKind::Vec2 || vt.kind == ValueKind::Vec3 || vt.kind == ValueKind::Color) {
    std::istringstream a(got), b(expected);
    float x, y;
    int n = 0;
    // Numbers are compared in pairs: 0.50005 matches "0.5", while an expectation with too few
    // numbers fails on the second read.
    while (a >> x) {
      if (!(b >> y) || std::fabs(x - y) > 1e-4f) return false;
      ++n;
    }
    std::string rest;
    // Words left over in the expectation also fail, so "1 2" does not match "1 2 3". A value from
    // which no number could be read can match only by exact text, above.
    return n > 0 && !(b >> rest);
  }
  return false;
}

}  // namespace hr
