#pragma once

#include <cstdint>
#include <string_view>

// Constants of the MS-NRBF binary object-graph format used by the reader and the writer.
namespace hr::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Int32 = 8,
  Single = 11,
};

// The generic lists as the .NET runtime names them (mscorlib identity, also used by newer runtimes
// for compatibility).
inline constexpr std::string_view kStringListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kIntListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// What the reader requires of a list class name; the assembly part between them may vary.
inline constexpr std::string_view kStringListPrefix = "System.Collections.Generic.List`1[[System.String,";
inline constexpr std::string_view kIntListPrefix = "System.Collections.Generic.List`1[[System.Int32,";
inline constexpr std::string_view kGenericSuffix = "]]";

inline constexpr std::string_view kListItems = "_items";
inline constexpr std::string_view kListSize = "_size";
inline constexpr std::string_view kListVersion = "_version";

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

}  // namespace hr::nrbf
