#include "platform/nrbf/NrbfWriter.h"

#include "platform/nrbf/NrbfFormat.h"
#include "platform/nrbf/NrbfOutput.h"
#include "platform/nrbf/Utf8.h"

#include <limits>
#include <string_view>
#include <utility>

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
constexpr std::int32_t kFirstItemStringId = 8;

constexpr std::size_t kMaxString = std::numeric_limits<std::int32_t>::max();

bool writable(std::string_view text) { return text.size() <= kMaxString && Utf8::isValid(text); }

bool writable(const NrbfRecord& record, const NrbfLayout& layout) {
    if (!writable(layout.className) || !writable(layout.libraryName)) return false;
    for (const auto& name : layout.memberNames)
        if (!writable(name)) return false;
    // Ids of the list strings must stay within int32.
    if (record.stringList.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - kFirstItemStringId))
        return false;
    if (record.intList.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    for (const auto& s : record.stringList)
        if (!writable(s)) return false;
    return writable(record.text);
}

void writeHeader(NrbfOutput& out) {
    out.record(RecordType::SerializedStreamHeader);
    out.int32(kRootId);
    out.int32(-1); // no header object
    out.int32(nrbf::kMajorVersion);
    out.int32(nrbf::kMinorVersion);
}

void writeRoot(NrbfOutput& out, const NrbfLayout& layout, const NrbfRecord& record) {
    out.record(RecordType::BinaryLibrary);
    out.int32(kLibraryId);
    out.string(layout.libraryName);

    out.record(RecordType::ClassWithMembersAndTypes);
    out.int32(kRootId);
    out.string(layout.className);
    out.int32(static_cast<std::int32_t>(layout.memberNames.size()));
    for (const auto& name : layout.memberNames) out.string(name);
    out.binaryType(BinaryType::SystemClass);
    out.binaryType(BinaryType::SystemClass);
    out.binaryType(BinaryType::String);
    out.binaryType(BinaryType::Primitive);
    out.string(nrbf::kStringListClass);
    out.string(nrbf::kIntListClass);
    out.primitiveType(PrimitiveType::Single);
    out.int32(kLibraryId);

    out.record(RecordType::MemberReference);
    out.int32(kStringListId);
    out.record(RecordType::MemberReference);
    out.int32(kIntListId);
    out.record(RecordType::BinaryObjectString);
    out.int32(kTextId);
    out.string(record.text);
    out.single(record.number);
}

void writeList(NrbfOutput& out, std::int32_t id, std::string_view className, std::int32_t itemsId,
               std::size_t size, bool ofStrings) {
    out.record(RecordType::SystemClassWithMembersAndTypes);
    out.int32(id);
    out.string(className);
    out.int32(3);
    out.string(nrbf::kListItems);
    out.string(nrbf::kListSize);
    out.string(nrbf::kListVersion);
    out.binaryType(ofStrings ? BinaryType::StringArray : BinaryType::PrimitiveArray);
    out.binaryType(BinaryType::Primitive);
    out.binaryType(BinaryType::Primitive);
    if (!ofStrings) out.primitiveType(PrimitiveType::Int32);
    out.primitiveType(PrimitiveType::Int32);
    out.primitiveType(PrimitiveType::Int32);

    out.record(RecordType::MemberReference);
    out.int32(itemsId);
    out.int32(static_cast<std::int32_t>(size));
    out.int32(0); // version: a list built in one go
}

void writeStringItems(NrbfOutput& out, const std::vector<std::string>& items) {
    out.record(RecordType::ArraySingleString);
    out.int32(kStringItemsId);
    out.int32(static_cast<std::int32_t>(items.size()));
    std::int32_t id = kFirstItemStringId;
    for (const auto& s : items) {
        out.record(RecordType::BinaryObjectString);
        out.int32(id++);
        out.string(s);
    }
}

void writeIntItems(NrbfOutput& out, const std::vector<std::int32_t>& items) {
    out.record(RecordType::ArraySinglePrimitive);
    out.int32(kIntItemsId);
    out.int32(static_cast<std::int32_t>(items.size()));
    out.primitiveType(PrimitiveType::Int32);
    for (const std::int32_t v : items) out.int32(v);
}

} // namespace

NrbfWriter::NrbfWriter(NrbfLayout layout) : layout_(std::move(layout)) {}

std::optional<std::vector<std::uint8_t>> NrbfWriter::write(const NrbfRecord& record) const {
    if (!writable(record, layout_)) return std::nullopt;
    NrbfOutput out;
    writeHeader(out);
    writeRoot(out, layout_, record);
    writeList(out, kStringListId, nrbf::kStringListClass, kStringItemsId, record.stringList.size(), true);
    writeList(out, kIntListId, nrbf::kIntListClass, kIntItemsId, record.intList.size(), false);
    writeStringItems(out, record.stringList);
    writeIntItems(out, record.intList);
    out.record(RecordType::MessageEnd);
    return out.release();
}

} // namespace hr
