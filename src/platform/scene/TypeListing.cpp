/*
 * Writes the registered types as Markdown, one section per type. Markdown() walks the registry and
 * joins the sections; Section() builds a heading, a line on the type's role, a field table and a
 * list of operations, leaving out the table or the list when it is empty.
 */
#include "platform/scene/TypeListing.h"

#include "platform/core/TypeInfo.h"

namespace hr {
namespace {

std::string Code(const std::string& s) { return "`" + s + "`"; }

const char* ArgName(CallArg::Kind k) {
  switch (k) {
    case CallArg::Kind::None: return "";
    case CallArg::Kind::Int: return "int";
    case CallArg::Kind::Float: return "number";
    case CallArg::Kind::Bool: return "bool";
    case CallArg::Kind::String: return "text";
  }
  return "";
}

// Names follow the order of this table: a mask of kPointerClick and kPointerDown gives "down,
// click". A mask of zero gives an empty text, so Section tests for it first.
std::string HookNames(uint8_t hooks) {
  const std::pair<PointerHook, const char*> names[] = {{kPointerDown, "down"},   {kPointerUp, "up"},
                                                       {kPointerClick, "click"}, {kPointerEnter, "enter"},
                                                       {kPointerExit, "exit"},   {kPointerDrag, "drag"}};
  std::string out;
  for (auto [bit, name] : names)
    if (hooks & bit) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

}  // namespace

// Lists recurse into their element type, so a list of integer lists reads "list of list of int".
// refType is a function that is called here, when the referenced type's name is needed.
std::string TypeListing::ValueName(const ValueType& type) {
  switch (type.kind) {
    case ValueKind::Bool: return "bool";
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "number";
    case ValueKind::String: return "text";
    case ValueKind::Vec2: return "[x, y]";
    case ValueKind::Vec3: return "[x, y, z]";
    case ValueKind::Color: return "colour";
    case ValueKind::ObjectRef: return "object path";
    case ValueKind::ComponentRef: return Code("path:" + type.refType()->name);
    case ValueKind::Asset: return Code(type.assetKind) + " name";
    case ValueKind::Calls: return "bound calls";
    case ValueKind::List: return "list of " + ValueName(*type.elem);
    case ValueKind::Record: return Code(type.refType()->name) + " record";
  }
  return "?";
}

std::string TypeListing::Section(const TypeInfo& t) {
  std::string out = "## " + t.name + "\n\n";
  // The order of the tests matters: a record has no base either, so it must be told apart before
  // the missing base is taken to mean the root component.
  if (!t.isComponent)
    out += "Record.";
  else if (!t.base)
    out += "The base of every component.";
  else
    out += std::string(t.create ? "Component" : "Abstract component") + ", base " + Code(t.base->name) + ".";
  if (t.isComponent && t.pointerHooks) out += " Handles pointer " + HookNames(t.pointerHooks) + ".";
  out += "\n\n";
  if (!t.fields.empty()) {
    out += "| Field | Value |\n|---|---|\n";
    // Takes only the fields the type registered itself; inherited ones appear in the section of
    // the base named above.
    for (const FieldInfo& f : t.fields) out += "| " + Code(f.name) + " | " + ValueName(*f.type) + " |\n";
    out += "\n";
  }
  if (!t.ops.empty()) {
    out += "Operations:";
    for (size_t i = 0; i < t.ops.size(); ++i)
      out += (i ? ", " : " ") + Code(t.ops[i].name + "(" + ArgName(t.ops[i].arg) + ")");
    out += ".\n\n";
  }
  return out;
}

std::string TypeListing::Markdown() {
  std::string out;
  for (const TypeInfo* t : TypeRegistry::All()) out += Section(*t);
  return out;
}

}  // namespace hr
