/*
 * Walks the stream once from front to back and files its objects in the caller's table. Parse
 * checks the header, then passes each record's type byte to TopLevelRecord until the message end,
 * where the table is sealed. References are kept as bare ids and not resolved here, since their
 * targets may come later; only a class's library must already be known. A false from a method ends
 * the parse and may leave the table partly filled. The cursor is never rewound, so a parser serves
 * for one stream and one call of Parse.
 */
#include "platform/nrbf/NrbfParser.h"

#include <utility>

namespace hr {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using Value = NrbfObjects::Value;

bool Is(std::uint8_t byte, RecordType type) { return byte == static_cast<std::uint8_t>(type); }

Value Reference(std::int32_t id) { return {Value::Kind::Reference, id, 0.0f}; }

}  // namespace

NrbfParser::NrbfParser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

bool NrbfParser::Parse(NrbfObjects& objects) {
  objects_ = &objects;
  if (!Header()) return false;
  // Every record consumes at least its type byte, so this ends.
  for (;;) {
    const std::uint8_t type = in_.Byte();
    if (!in_.ok()) return false;
    // Trailing bytes fail the parse before Seal runs. Seal has to wait until here because strings
    // may be added by any earlier record.
    if (Is(type, RecordType::MessageEnd)) return in_.remaining() == 0 && objects.Seal();
    if (!TopLevelRecord(type)) return false;
  }
}

bool NrbfParser::Header() {
  const bool isHeader = Is(in_.Byte(), RecordType::SerializedStreamHeader);
  // Only recorded: that an object with this id exists is left for the table's user to check.
  objects_->rootId = in_.Int32();
  in_.Int32();  // header id: no header objects are read
  const std::int32_t major = in_.Int32();
  const std::int32_t minor = in_.Int32();
  // A failed cursor yields zeros, so the values mean something only together with ok().
  return in_.ok() && isHeader && major == nrbf::kMajorVersion && minor == nrbf::kMinorVersion;
}

bool NrbfParser::TopLevelRecord(std::uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::BinaryLibrary:
      return Library();
    case RecordType::ClassWithMembersAndTypes:
      return ClassRecord(false);
    case RecordType::SystemClassWithMembersAndTypes:
      return ClassRecord(true);
    case RecordType::ArraySingleString:
      return StringArray();
    case RecordType::ArraySinglePrimitive:
      return IntArray();
    case RecordType::BinaryObjectString: {
      std::int32_t id = 0;
      // The id is of no use here; the string is already filed and is found through references to
      // it.
      return InlineString(id);
    }
    default:
      return false;
  }
}

bool NrbfParser::Library() {
  if (objects_->libraryIds.size() >= kMaxLibraries) return false;
  const std::int32_t id = in_.Int32();
  // Read all the same, to bring the cursor to the next record.
  in_.String();  // the assembly name does not decide the layout
  if (!in_.ok()) return false;
  objects_->libraryIds.push_back(id);
  return true;
}

bool NrbfParser::ClassRecord(bool system) {
  if (objects_->classes.size() >= kMaxClasses) return false;
  NrbfObjects::ClassObject object;
  object.system = system;
  object.id = in_.Int32();
  object.name = in_.String();
  const std::int32_t count = in_.Int32();
  // Checked before the resize, so a huge or negative count never reaches the allocation.
  if (!in_.ok() || count < 0 || count > kMaxMembers) return false;
  object.members.resize(static_cast<std::size_t>(count));
  // The stream holds all the names, then all the type bytes, then all the type details, so each
  // needs its own pass.
  for (auto& member : object.members) member.name = in_.String();
  // Any byte is taken here; the next pass refuses the types that are not supported.
  for (auto& member : object.members) member.type = static_cast<BinaryType>(in_.Byte());
  for (auto& member : object.members)
    if (!AdditionalInfo(member)) return false;
  // The library record comes before the first class that names it.
  if (!system) {
    object.libraryId = in_.Int32();
    if (!objects_->HasLibrary(object.libraryId)) return false;
  }
  if (!in_.ok()) return false;
  // values[i] belongs to members[i]; users of the table index both with the same position.
  object.values.resize(object.members.size());
  for (std::size_t i = 0; i < object.members.size(); ++i)
    if (!MemberValue(object.members[i], object.values[i])) return false;
  objects_->classes.push_back(std::move(object));
  return true;
}

// Reads the detail that follows for some member types and also acts as the filter on types: one
// not listed here fails the class. Strings and string arrays have no detail, so nothing is read
// for them.
bool NrbfParser::AdditionalInfo(NrbfObjects::Member& member) {
  switch (member.type) {
    case BinaryType::Primitive:
      member.primitive = static_cast<PrimitiveType>(in_.Byte());
      return member.primitive == PrimitiveType::Int32 || member.primitive == PrimitiveType::Single;
    case BinaryType::PrimitiveArray:
      member.primitive = static_cast<PrimitiveType>(in_.Byte());
      return member.primitive == PrimitiveType::Int32;
    case BinaryType::SystemClass:
      member.className = in_.String();
      return in_.ok();
    case BinaryType::String:
    case BinaryType::StringArray:
      return true;
    default:
      return false;
  }
}

// Primitive values lie bare in the stream, so the declared type alone tells how to read them.
// Every other value starts with a record type byte.
bool NrbfParser::MemberValue(const NrbfObjects::Member& member, Value& value) {
  switch (member.type) {
    case BinaryType::Primitive:
      if (member.primitive == PrimitiveType::Int32)
        value = {Value::Kind::Int32, in_.Int32(), 0.0f};
      else
        value = {Value::Kind::Single, 0, in_.Single()};
      return in_.ok();
    case BinaryType::String:
      return ReferenceValue(value, true);
    default:
      return ReferenceValue(value, false);
  }
}

// A string member may carry its string inline; lists and arrays are written after the object that
// holds them and referenced by id.
bool NrbfParser::ReferenceValue(Value& value, bool inlineString) {
  const std::uint8_t type = in_.Byte();
  if (inlineString && Is(type, RecordType::BinaryObjectString)) {
    std::int32_t id = 0;
    if (!InlineString(id)) return false;
    value = Reference(id);
    return true;
  }
  if (Is(type, RecordType::ObjectNull))
    value = {};
  else if (Is(type, RecordType::MemberReference))
    value = Reference(in_.Int32());
  else
    return false;
  // The id of a reference may have been cut off, which the branches above do not notice.
  return in_.ok();
}

bool NrbfParser::StringArray() {
  if (objects_->stringArrays.size() >= kMaxArrays) return false;
  NrbfObjects::StringArray array;
  array.id = in_.Int32();
  array.length = in_.Int32();
  if (!in_.ok() || array.length < 0) return false;
  // A null run covers many entries in a few bytes, so the length itself is not bounded by the
  // bytes left; only entries that are records are stored.
  std::int64_t filled = 0;
  // Shared by all entries of this array: once set, later strings are still filed but their ids are
  // not kept.
  bool sawNull = false;
  // Each accepted entry adds at least one, so the loop ends. With length 5, two strings and a null
  // run of 3 fill the array.
  while (filled < array.length)
    if (!StringArrayEntry(array, filled, sawNull)) return false;
  objects_->stringArrays.push_back(std::move(array));
  return true;
}

// Reads one record, either a single string or a run of nulls, and advances filled by the entries
// it covers.
bool NrbfParser::StringArrayEntry(NrbfObjects::StringArray& array, std::int64_t& filled, bool& sawNull) {
  const std::uint8_t type = in_.Byte();
  if (Is(type, RecordType::BinaryObjectString) || Is(type, RecordType::MemberReference)) {
    std::int32_t id = 0;
    if (Is(type, RecordType::BinaryObjectString)) {
      if (!InlineString(id)) return false;
    } else {
      id = in_.Int32();
    }
    if (!in_.ok()) return false;
    // For the entries A, null, B only A's id is kept, though B still counts as filled.
    if (!sawNull) array.leadingIds.push_back(id);
    ++filled;
    return true;
  }
  const std::int64_t nulls = NullRun(type);
  // Below 1 covers records of other types, for which NullRun gives 0, as well as empty and
  // negative runs. With length 5 and 2 filled, a run of 3 fits and a run of 4 is refused.
  if (!in_.ok() || nulls < 1 || nulls > array.length - filled) return false;
  filled += nulls;
  sawNull = true;
  return true;
}

// Entries a null record stands for; 0 for any other record.
std::int64_t NrbfParser::NullRun(std::uint8_t type) {
  if (Is(type, RecordType::ObjectNull)) return 1;
  if (Is(type, RecordType::ObjectNullMultiple256)) return in_.Byte();
  if (Is(type, RecordType::ObjectNullMultiple)) return in_.Int32();
  return 0;
}

bool NrbfParser::IntArray() {
  if (objects_->intArrays.size() >= kMaxArrays) return false;
  NrbfObjects::IntArray array;
  array.id = in_.Int32();
  const std::int32_t length = in_.Int32();
  const auto primitive = static_cast<PrimitiveType>(in_.Byte());
  if (!in_.ok() || length < 0 || primitive != PrimitiveType::Int32) return false;
  // Converted before multiplying, because a length above 536870911 times four would overflow
  // int32.
  array.items = in_.Take(static_cast<std::size_t>(length) * 4);
  if (!in_.ok()) return false;
  objects_->intArrays.push_back(array);
  return true;
}

// Expects the type byte to be consumed already. Strings at top level, in members and in arrays all
// come through here, so each gets into the table under its own id.
bool NrbfParser::InlineString(std::int32_t& id) {
  id = in_.Int32();
  const std::string_view text = in_.String();
  if (!in_.ok()) return false;
  objects_->AddString(id, text);
  return true;
}

}  // namespace hr
