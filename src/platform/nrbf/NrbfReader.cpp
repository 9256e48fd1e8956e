/*
 * Turns stream bytes into a record in two stages: the parser builds the object table, then
 * RecordAssembler starts at the root and follows ids through lists, arrays and strings, copying
 * what it finds. Names and types are checked before values are used, because they settle which
 * field of a Value holds the data. Copied strings draw on one common budget, the list's strings
 * first and the text last. A failure in either stage gives nullopt, so no partial record comes
 * out.
 */
#include "platform/nrbf/NrbfReader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/nrbf/NrbfFormat.h"
#include "platform/nrbf/NrbfInput.h"
#include "platform/nrbf/NrbfObjects.h"
#include "platform/nrbf/NrbfParser.h"

namespace hr {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using ClassObject = NrbfObjects::ClassObject;
using Member = NrbfObjects::Member;
using Value = NrbfObjects::Value;

// What lies between prefix and suffix is not compared here. IsList later demands that the list
// object's name equal the whole name the member declared.
bool IsListOf(std::string_view className, std::string_view prefix) {
  return className.starts_with(prefix) && className.ends_with(nrbf::kGenericSuffix);
}

bool IsPrimitive(const Member& member, PrimitiveType primitive) {
  return member.type == BinaryType::Primitive && member.primitive == primitive;
}

// The member count is compared first, because the loop and the type checks index the members by
// the layout's four positions.
bool IsRoot(const ClassObject& root, const NrbfLayout& layout) {
  if (root.system || root.name != layout.className || root.members.size() != layout.memberNames.size())
    return false;
  for (std::size_t i = 0; i < root.members.size(); ++i)
    if (root.members[i].name != layout.memberNames[i]) return false;
  const auto& m = root.members;
  return m[0].type == BinaryType::SystemClass && IsListOf(m[0].className, nrbf::kStringListPrefix) &&
         m[1].type == BinaryType::SystemClass && IsListOf(m[1].className, nrbf::kIntListPrefix) &&
         m[2].type == BinaryType::String && IsPrimitive(m[3], PrimitiveType::Single);
}

// Demands exactly items, size and version in this order, which is what lets ListItems take
// values[0] as the array and values[1] as the size.
bool IsList(const ClassObject& list, std::string_view className, BinaryType itemsType) {
  if (!list.system || list.name != className || list.members.size() != 3) return false;
  const auto& m = list.members;
  // The element type is only set for a primitive array, so it is not looked at for strings.
  const bool itemsOk = m[0].type == itemsType &&
                       (itemsType != BinaryType::PrimitiveArray || m[0].primitive == PrimitiveType::Int32);
  return m[0].name == nrbf::kListItems && itemsOk && m[1].name == nrbf::kListSize &&
         IsPrimitive(m[1], PrimitiveType::Int32) && m[2].name == nrbf::kListVersion &&
         IsPrimitive(m[2], PrimitiveType::Int32);
}

// A string shared by reference is copied once per use; the copies may total this many times the
// stream's size (a hostile file of references could otherwise expand into gigabytes).
constexpr std::size_t kMaxExpansion = 4;

// Turns the object table into a record.
class RecordAssembler {
 public:
  RecordAssembler(const NrbfObjects& objects, std::size_t budget) : objects_(objects), budget_(budget) {}

  std::optional<NrbfRecord> Record(const NrbfLayout& layout) {
    const ClassObject* root = objects_.FindClass(objects_.rootId);
    if (root == nullptr || !IsRoot(*root, layout)) return std::nullopt;
    auto strings = StringList(root->values[0], root->members[0].className);
    auto ints = IntList(root->values[1], root->members[1].className);
    auto text = Text(root->values[2], true);
    if (!strings || !ints || !text) return std::nullopt;
    // No kind check is needed for the float: IsRoot demanded a Single member, and the parser fills
    // the value by that type.
    return NrbfRecord{std::move(*strings), std::move(*ints), std::move(*text), root->values[3].single};
  }

 private:
  using StringArray = NrbfObjects::StringArray;
  using IntArray = NrbfObjects::IntArray;
  template <typename Array>
  struct Items {
    const Array* array = nullptr;  // null for a null list or items array
    std::size_t count = 0;         // the list's size
  };

  // The items of the list a member refers to; nullopt when a reference leads to anything but
  // such a list and array, or the list's size exceeds the entries the array offers.
  template <typename Array>
  std::optional<Items<Array>> ListItems(const Value& value, std::string_view className,
                                        BinaryType itemsType) const {
    // A null list counts as an empty one.
    if (value.kind == Value::Kind::Null) return Items<Array>{};
    // For members of a class type the parser produces only null or a reference, so integer is an
    // object id here.
    const ClassObject* list = objects_.FindClass(value.integer);
    if (list == nullptr || !IsList(*list, className, itemsType)) return std::nullopt;
    Items<Array> items;
    if (list->values[0].kind == Value::Kind::Reference) {
      items.array = Find<Array>(list->values[0].integer);
      if (items.array == nullptr) return std::nullopt;
    }
    const std::int32_t size = list->values[1].integer;
    // The sign is tested first, as a negative size would convert to a huge one. An array of length
    // 4 with two strings and then nulls allows sizes 0 to 2; without an array only 0 passes.
    if (size < 0 || static_cast<std::size_t>(size) > (items.array ? Entries(*items.array) : 0))
      return std::nullopt;
    items.count = static_cast<std::size_t>(size);
    return items;
  }

  template <typename Array>
  const Array* Find(std::int32_t id) const {
    // The branches return different pointer types, so the one that does not apply must be
    // discarded at compile time.
    if constexpr (std::is_same_v<Array, StringArray>)
      return objects_.FindStringArray(id);
    else
      return objects_.FindIntArray(id);
  }
  // Not the array's length, which also counts the nulls and what follows them.
  static std::size_t Entries(const StringArray& array) { return array.leadingIds.size(); }
  static std::size_t Entries(const IntArray& array) { return array.items.size() / 4; }

  std::optional<std::vector<std::string>> StringList(const Value& value, std::string_view className) {
    const auto items = ListItems<StringArray>(value, className, BinaryType::StringArray);
    if (!items) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(items->count);
    for (std::size_t i = 0; i < items->count; ++i) {
      // Wrapped as a reference so that list strings go through the same lookup and budget as the
      // text. Unlike the text, they may not be null.
      auto s = Text(Value{Value::Kind::Reference, items->array->leadingIds[i], 0.0f}, false);
      if (!s) return std::nullopt;
      out.push_back(std::move(*s));
    }
    return out;
  }

  std::optional<std::vector<std::int32_t>> IntList(const Value& value, std::string_view className) const {
    const auto items = ListItems<IntArray>(value, className, BinaryType::PrimitiveArray);
    if (!items) return std::nullopt;
    std::vector<std::int32_t> out(items->count);
    // The array pointer may be null when there are no items, so it is followed only for a positive
    // count.
    if (items->count > 0) {
      NrbfInput in(items->array->items);
      // Stops at the list's size; further entries of the array are ignored.
      for (auto& v : out) v = in.Int32();
    }
    return out;
  }

  std::optional<std::string> Text(const Value& value, bool nullable) {
    if (value.kind == Value::Kind::Null && nullable) return std::string{};
    if (value.kind != Value::Kind::Reference) return std::nullopt;
    const std::string_view* text = objects_.FindString(value.integer);
    // A stream of 100 bytes has a budget of 400, so a shared string of 50 bytes can be copied
    // eight times and the ninth copy fails the read.
    if (text == nullptr || text->size() > budget_) return std::nullopt;
    budget_ -= text->size();
    return std::string(*text);
  }

  const NrbfObjects& objects_;
  // Bytes of string text that may still be copied. Text lowers it, so one assembler is meant for
  // one record.
  std::size_t budget_;
};

}  // namespace

NrbfReader::NrbfReader(NrbfLayout layout) : layout_(std::move(layout)) {}

std::optional<NrbfRecord> NrbfReader::Read(std::span<const std::uint8_t> bytes) const {
  NrbfObjects objects;
  if (!NrbfParser(bytes).Parse(objects)) return std::nullopt;
  // The table only views bytes, while the record owns its copies and can outlive both.
  return RecordAssembler(objects, bytes.size() * kMaxExpansion).Record(layout_);
}

}  // namespace hr
