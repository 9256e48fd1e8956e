/*
 * Checks record and layout, then writes the stream front to back into one buffer, so a refusal
 * comes before the first byte. Objects are tied together by fixed ids: the root names the lists,
 * and the lists name their arrays, before those are written. An id therefore has to be the same
 * where it is referenced and where its object is written. Within a class record the order is
 * names, types, type details, then values, each in member order, and NrbfParser reads them back in
 * that order.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <limits>
#include <string_view>
#include <utility>

#include "platform/nrbf/NrbfFormat.h"
#include "platform/nrbf/NrbfOutput.h"
#include "platform/nrbf/Utf8.h"

namespace hr {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Object ids in the order BinaryFormatter hands them out: the root, its library, the two lists,
// the text, the two items arrays, then one per list string.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kStringListId = 3;
constexpr std::int32_t kIntListId = 4;
constexpr std::int32_t kTextId = 5;
constexpr std::int32_t kStringItemsId = 6;
constexpr std::int32_t kIntItemsId = 7;
// Has to stay above the fixed ids, since list strings count up from here: three strings get 8, 9
// and 10.
constexpr std::int32_t kFirstItemStringId = 8;

constexpr std::size_t kMaxString = std::numeric_limits<std::int32_t>::max();

bool Writable(std::string_view text) { return text.size() <= kMaxString && Utf8::IsValid(text); }

// Covers each string and count that varies with the input, because the helpers below cast sizes to
// int32 without checking them again.
bool Writable(const NrbfRecord& record, const NrbfLayout& layout) {
  if (!Writable(layout.className) || !Writable(layout.libraryName)) return false;
  for (const auto& name : layout.memberNames)
    if (!Writable(name)) return false;
  // Ids of the list strings must stay within int32.
  if (record.stringList.size() >
      static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - kFirstItemStringId))
    return false;
  // The array length and the list size are both written as int32.
  if (record.intList.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return false;
  for (const auto& s : record.stringList)
    if (!Writable(s)) return false;
  return Writable(record.text);
}

void WriteHeader(NrbfOutput& out) {
  out.Record(RecordType::SerializedStreamHeader);
  out.Int32(kRootId);
  out.Int32(-1);  // no header object
  out.Int32(nrbf::kMajorVersion);
  out.Int32(nrbf::kMinorVersion);
}

void WriteRoot(NrbfOutput& out, const NrbfLayout& layout, const NrbfRecord& record) {
  out.Record(RecordType::BinaryLibrary);
  out.Int32(kLibraryId);
  out.String(layout.libraryName);

  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(layout.className);
  out.Int32(static_cast<std::int32_t>(layout.memberNames.size()));
  for (const auto& name : layout.memberNames) out.String(name);
  // One type byte per member, in the order of the layout's names.
  out.Type(BinaryType::SystemClass);
  out.Type(BinaryType::SystemClass);
  out.Type(BinaryType::String);
  out.Type(BinaryType::Primitive);
  // Details for the types above: a class name for each list and the primitive type of the float.
  // The string has none, so four members give three details.
  out.String(nrbf::kStringListClass);
  out.String(nrbf::kIntListClass);
  out.Primitive(PrimitiveType::Single);
  // Names the library record written above; the parser refuses a class whose library has not
  // appeared yet.
  out.Int32(kLibraryId);

  // The values: both lists by reference, the text inline, and the float bare, without a record
  // byte.
  out.Record(RecordType::MemberReference);
  out.Int32(kStringListId);
  out.Record(RecordType::MemberReference);
  out.Int32(kIntListId);
  out.Record(RecordType::BinaryObjectString);
  out.Int32(kTextId);
  out.String(record.text);
  out.Single(record.number);
}

// ofStrings chooses the declared type of the items and has to agree with className and with the
// array written under itemsId.
void WriteList(NrbfOutput& out, std::int32_t id, std::string_view className, std::int32_t itemsId,
               std::size_t size, bool ofStrings) {
  out.Record(RecordType::SystemClassWithMembersAndTypes);
  out.Int32(id);
  out.String(className);
  out.Int32(3);
  out.String(nrbf::kListItems);
  out.String(nrbf::kListSize);
  out.String(nrbf::kListVersion);
  out.Type(ofStrings ? BinaryType::StringArray : BinaryType::PrimitiveArray);
  out.Type(BinaryType::Primitive);
  out.Type(BinaryType::Primitive);
  // A string array has no detail, so a string list writes two primitive bytes here, for size and
  // version, and an int list three.
  if (!ofStrings) out.Primitive(PrimitiveType::Int32);
  out.Primitive(PrimitiveType::Int32);
  out.Primitive(PrimitiveType::Int32);

  out.Record(RecordType::MemberReference);
  out.Int32(itemsId);
  out.Int32(static_cast<std::int32_t>(size));
  out.Int32(0);  // version: a list built in one go
}

void WriteStringItems(NrbfOutput& out, const std::vector<std::string>& items) {
  out.Record(RecordType::ArraySingleString);
  out.Int32(kStringItemsId);
  out.Int32(static_cast<std::int32_t>(items.size()));
  // Equal strings are written again under ids of their own rather than shared, so no id occurs
  // twice.
  std::int32_t id = kFirstItemStringId;
  for (const auto& s : items) {
    out.Record(RecordType::BinaryObjectString);
    out.Int32(id++);
    out.String(s);
  }
}

void WriteIntItems(NrbfOutput& out, const std::vector<std::int32_t>& items) {
  out.Record(RecordType::ArraySinglePrimitive);
  out.Int32(kIntItemsId);
  out.Int32(static_cast<std::int32_t>(items.size()));
  // Given once for the whole array, so the values follow without record bytes.
  out.Primitive(PrimitiveType::Int32);
  for (const std::int32_t v : items) out.Int32(v);
}

}  // namespace

NrbfWriter::NrbfWriter(NrbfLayout layout) : layout_(std::move(layout)) {}

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const NrbfRecord& record) const {
  if (!Writable(record, layout_)) return std::nullopt;
  NrbfOutput out;
  WriteHeader(out);
  WriteRoot(out, layout_, record);
  // The size passed here and the array written below come from the same vector, which keeps the
  // two equal.
  WriteList(out, kStringListId, nrbf::kStringListClass, kStringItemsId, record.stringList.size(), true);
  WriteList(out, kIntListId, nrbf::kIntListClass, kIntItemsId, record.intList.size(), false);
  WriteStringItems(out, record.stringList);
  WriteIntItems(out, record.intList);
  out.Record(RecordType::MessageEnd);
  return out.Release();
}

}  // namespace hr
