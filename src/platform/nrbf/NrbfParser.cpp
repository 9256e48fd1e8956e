#include "platform/nrbf/NrbfParser.h"

#include <utility>

namespace hr {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using Value = NrbfObjects::Value;

bool is(std::uint8_t byte, RecordType type) { return byte == static_cast<std::uint8_t>(type); }

Value reference(std::int32_t id) { return {Value::Kind::Reference, id, 0.0f}; }

} // namespace

NrbfParser::NrbfParser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

bool NrbfParser::parse(NrbfObjects& objects) {
    objects_ = &objects;
    if (!header()) return false;
    // Every record consumes at least its type byte, so this ends.
    for (;;) {
        const std::uint8_t type = in_.byte();
        if (!in_.ok()) return false;
        if (is(type, RecordType::MessageEnd)) return in_.remaining() == 0 && objects.seal();
        if (!topLevelRecord(type)) return false;
    }
}

bool NrbfParser::header() {
    const bool isHeader = is(in_.byte(), RecordType::SerializedStreamHeader);
    objects_->rootId = in_.int32();
    in_.int32(); // header id: no header objects are read
    const std::int32_t major = in_.int32();
    const std::int32_t minor = in_.int32();
    return in_.ok() && isHeader && major == nrbf::kMajorVersion && minor == nrbf::kMinorVersion;
}

bool NrbfParser::topLevelRecord(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
    case RecordType::BinaryLibrary: return library();
    case RecordType::ClassWithMembersAndTypes: return classRecord(false);
    case RecordType::SystemClassWithMembersAndTypes: return classRecord(true);
    case RecordType::ArraySingleString: return stringArray();
    case RecordType::ArraySinglePrimitive: return intArray();
    case RecordType::BinaryObjectString: {
        std::int32_t id = 0;
        return inlineString(id);
    }
    default: return false;
    }
}

bool NrbfParser::library() {
    if (objects_->libraryIds.size() >= kMaxLibraries) return false;
    const std::int32_t id = in_.int32();
    in_.string(); // the assembly name does not decide the layout
    if (!in_.ok()) return false;
    objects_->libraryIds.push_back(id);
    return true;
}

bool NrbfParser::classRecord(bool system) {
    if (objects_->classes.size() >= kMaxClasses) return false;
    NrbfObjects::ClassObject object;
    object.system = system;
    object.id = in_.int32();
    object.name = in_.string();
    const std::int32_t count = in_.int32();
    if (!in_.ok() || count < 0 || count > kMaxMembers) return false;
    object.members.resize(static_cast<std::size_t>(count));
    for (auto& member : object.members) member.name = in_.string();
    for (auto& member : object.members) member.type = static_cast<BinaryType>(in_.byte());
    for (auto& member : object.members)
        if (!additionalInfo(member)) return false;
    // The library record comes before the first class that names it.
    if (!system) {
        object.libraryId = in_.int32();
        if (!objects_->hasLibrary(object.libraryId)) return false;
    }
    if (!in_.ok()) return false;
    object.values.resize(object.members.size());
    for (std::size_t i = 0; i < object.members.size(); ++i)
        if (!memberValue(object.members[i], object.values[i])) return false;
    objects_->classes.push_back(std::move(object));
    return true;
}

bool NrbfParser::additionalInfo(NrbfObjects::Member& member) {
    switch (member.type) {
    case BinaryType::Primitive:
        member.primitive = static_cast<PrimitiveType>(in_.byte());
        return member.primitive == PrimitiveType::Int32 || member.primitive == PrimitiveType::Single;
    case BinaryType::PrimitiveArray:
        member.primitive = static_cast<PrimitiveType>(in_.byte());
        return member.primitive == PrimitiveType::Int32;
    case BinaryType::SystemClass:
        member.className = in_.string();
        return in_.ok();
    case BinaryType::String:
    case BinaryType::StringArray: return true;
    default: return false;
    }
}

bool NrbfParser::memberValue(const NrbfObjects::Member& member, Value& value) {
    switch (member.type) {
    case BinaryType::Primitive:
        if (member.primitive == PrimitiveType::Int32) value = {Value::Kind::Int32, in_.int32(), 0.0f};
        else value = {Value::Kind::Single, 0, in_.single()};
        return in_.ok();
    case BinaryType::String: return stringValue(value);
    default: return objectValue(value);
    }
}

// Lists and arrays are written after the object that holds them and referenced by id.
bool NrbfParser::objectValue(Value& value) {
    const std::uint8_t type = in_.byte();
    if (is(type, RecordType::ObjectNull)) value = {};
    else if (is(type, RecordType::MemberReference)) value = reference(in_.int32());
    else return false;
    return in_.ok();
}

bool NrbfParser::stringValue(Value& value) {
    const std::uint8_t type = in_.byte();
    if (is(type, RecordType::BinaryObjectString)) {
        std::int32_t id = 0;
        if (!inlineString(id)) return false;
        value = reference(id);
        return true;
    }
    if (is(type, RecordType::ObjectNull)) value = {};
    else if (is(type, RecordType::MemberReference)) value = reference(in_.int32());
    else return false;
    return in_.ok();
}

bool NrbfParser::stringArray() {
    if (objects_->stringArrays.size() >= kMaxArrays) return false;
    NrbfObjects::StringArray array;
    array.id = in_.int32();
    array.length = in_.int32();
    if (!in_.ok() || array.length < 0) return false;
    // A null run covers many entries in a few bytes, so the length itself is not bounded by the
    // bytes left; only entries that are records are stored.
    std::int64_t filled = 0;
    bool sawNull = false;
    while (filled < array.length)
        if (!stringArrayEntry(array, filled, sawNull)) return false;
    objects_->stringArrays.push_back(std::move(array));
    return true;
}

bool NrbfParser::stringArrayEntry(NrbfObjects::StringArray& array, std::int64_t& filled, bool& sawNull) {
    const std::uint8_t type = in_.byte();
    if (is(type, RecordType::BinaryObjectString) || is(type, RecordType::MemberReference)) {
        std::int32_t id = 0;
        if (is(type, RecordType::BinaryObjectString)) {
            if (!inlineString(id)) return false;
        } else {
            id = in_.int32();
        }
        if (!in_.ok()) return false;
        if (!sawNull) array.leadingIds.push_back(id);
        ++filled;
        return true;
    }
    const std::int64_t nulls = nullRun(type);
    if (!in_.ok() || nulls < 1 || nulls > array.length - filled) return false;
    filled += nulls;
    sawNull = true;
    return true;
}

// Entries a null record stands for; 0 for any other record.
std::int64_t NrbfParser::nullRun(std::uint8_t type) {
    if (is(type, RecordType::ObjectNull)) return 1;
    if (is(type, RecordType::ObjectNullMultiple256)) return in_.byte();
    if (is(type, RecordType::ObjectNullMultiple)) return in_.int32();
    return 0;
}

bool NrbfParser::intArray() {
    if (objects_->intArrays.size() >= kMaxArrays) return false;
    NrbfObjects::IntArray array;
    array.id = in_.int32();
    const std::int32_t length = in_.int32();
    const auto primitive = static_cast<PrimitiveType>(in_.byte());
    if (!in_.ok() || length < 0 || primitive != PrimitiveType::Int32) return false;
    array.items = in_.take(static_cast<std::size_t>(length) * 4);
    if (!in_.ok()) return false;
    objects_->intArrays.push_back(array);
    return true;
}

bool NrbfParser::inlineString(std::int32_t& id) {
    id = in_.int32();
    const std::string_view text = in_.string();
    if (!in_.ok()) return false;
    objects_->addString(id, text);
    return true;
}

} // namespace hr
