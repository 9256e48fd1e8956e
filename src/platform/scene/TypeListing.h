#pragma once
#include <string>

namespace hr {

class TypeInfo;
struct ValueType;

// The type registry as a Markdown field reference: every registered component and record type by
// name, with its base, its own fields and their value kinds, its bindable operations and the
// pointer notifications it handles (`haulroad --list-types`, docs/fields.md).
class TypeListing {
 public:
  static std::string Markdown();
  // How a layout writes a value of this type ("number", "`path:Rigidbody2D`", "list of text").
  static std::string ValueName(const ValueType& type);

 private:
  static std::string Section(const TypeInfo& type);
};

}  // namespace hr
