#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/nrbf/NrbfFormat.h"

namespace hr {

// The objects of one parsed MS-NRBF stream, by object id. Texts and array contents are views into
// the stream's bytes, which must outlive this table.
class NrbfObjects {
 public:
  struct Member {
    std::string_view name;
    nrbf::BinaryType type = nrbf::BinaryType::Primitive;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Int32;  // Primitive and PrimitiveArray
    std::string_view className;                                  // SystemClass
  };
  // A member's value: null, a reference to an object (inline strings become references too) or
  // a primitive.
  struct Value {
    enum class Kind { Null, Reference, Int32, Single };
    Kind kind = Kind::Null;
    std::int32_t integer = 0;  // object id or Int32 value
    float single = 0.0f;
  };
  struct ClassObject {
    std::int32_t id = 0;
    bool system = false;
    std::int32_t libraryId = 0;  // only for a non-system class
    std::string_view name;
    std::vector<Member> members;
    std::vector<Value> values;
  };
  struct StringArray {
    std::int32_t id = 0;
    std::int32_t length = 0;
    // Ids of the strings before the first null entry; later entries cannot lie within a list.
    std::vector<std::int32_t> leadingIds;
  };
  struct IntArray {
    std::int32_t id = 0;
    std::span<const std::uint8_t> items;  // little-endian int32 each
  };
  struct String {
    std::int32_t id = 0;
    std::string_view text;
  };

  std::int32_t rootId = 0;
  std::vector<std::int32_t> libraryIds;
  std::vector<ClassObject> classes;
  std::vector<StringArray> stringArrays;
  std::vector<IntArray> intArrays;

  void AddString(std::int32_t id, std::string_view text) { strings_.push_back({id, text}); }
  std::size_t stringCount() const { return strings_.size(); }

  // Sorts the lookup tables; false when an object id or a library id occurs twice.
  bool Seal();

  const ClassObject* FindClass(std::int32_t id) const;
  const StringArray* FindStringArray(std::int32_t id) const;
  const IntArray* FindIntArray(std::int32_t id) const;
  const std::string_view* FindString(std::int32_t id) const;
  bool HasLibrary(std::int32_t id) const;

 private:
  std::vector<String> strings_;
};

}  // namespace hr
