#include "platform/nrbf/NrbfReader.h"

#include "platform/nrbf/NrbfFormat.h"
#include "platform/nrbf/NrbfInput.h"
#include "platform/nrbf/NrbfObjects.h"
#include "platform/nrbf/NrbfParser.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hr {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using ClassObject = NrbfObjects::ClassObject;
using Member = NrbfObjects::Member;
using Value = NrbfObjects::Value;

bool isListOf(std::string_view className, std::string_view prefix) {
    return className.starts_with(prefix) && className.ends_with(nrbf::kGenericSuffix);
}

bool isPrimitive(const Member& member, PrimitiveType primitive) {
    return member.type == BinaryType::Primitive && member.primitive == primitive;
}

bool isRoot(const ClassObject& root, const NrbfLayout& layout) {
    if (root.system || root.name != layout.className || root.members.size() != layout.memberNames.size())
        return false;
    for (std::size_t i = 0; i < root.members.size(); ++i)
        if (root.members[i].name != layout.memberNames[i]) return false;
    const auto& m = root.members;
    return m[0].type == BinaryType::SystemClass && isListOf(m[0].className, nrbf::kStringListPrefix) &&
           m[1].type == BinaryType::SystemClass && isListOf(m[1].className, nrbf::kIntListPrefix) &&
           m[2].type == BinaryType::String && isPrimitive(m[3], PrimitiveType::Single);
}

bool isList(const ClassObject& list, std::string_view className, BinaryType itemsType) {
    if (!list.system || list.name != className || list.members.size() != 3) return false;
    const auto& m = list.members;
    const bool itemsOk = m[0].type == itemsType &&
                         (itemsType != BinaryType::PrimitiveArray || m[0].primitive == PrimitiveType::Int32);
    return m[0].name == nrbf::kListItems && itemsOk && m[1].name == nrbf::kListSize &&
           isPrimitive(m[1], PrimitiveType::Int32) && m[2].name == nrbf::kListVersion &&
           isPrimitive(m[2], PrimitiveType::Int32);
}

// A string shared by reference is copied once per use; the copies may total this many times the
// stream's size (a hostile file of references could otherwise expand into gigabytes).
constexpr std::size_t kMaxExpansion = 4;

// Turns the object table into a record.
class RecordAssembler {
public:
    RecordAssembler(const NrbfObjects& objects, std::size_t budget) : objects_(objects), budget_(budget) {}

    std::optional<NrbfRecord> record(const NrbfLayout& layout) {
        const ClassObject* root = objects_.findClass(objects_.rootId);
        if (root == nullptr || !isRoot(*root, layout)) return std::nullopt;
        auto strings = stringList(root->values[0], root->members[0].className);
        auto ints = intList(root->values[1], root->members[1].className);
        auto text = string(root->values[2], true);
        if (!strings || !ints || !text) return std::nullopt;
        return NrbfRecord{std::move(*strings), std::move(*ints), std::move(*text), root->values[3].single};
    }

private:
    // The list object a member refers to; `found` is false for a null list.
    bool list(const Value& value, std::string_view className, BinaryType itemsType, const ClassObject*& found) {
        found = nullptr;
        if (value.kind == Value::Kind::Null) return true;
        found = objects_.findClass(value.integer);
        return found != nullptr && isList(*found, className, itemsType);
    }

    // The list's size, checked against the entries its items array offers.
    static std::optional<std::size_t> size(const ClassObject& list, std::size_t available) {
        const std::int32_t size = list.values[1].integer;
        if (size < 0 || static_cast<std::size_t>(size) > available) return std::nullopt;
        return static_cast<std::size_t>(size);
    }

    std::optional<std::vector<std::string>> stringList(const Value& value, std::string_view className) {
        const ClassObject* list = nullptr;
        if (!this->list(value, className, BinaryType::StringArray, list)) return std::nullopt;
        if (list == nullptr) return std::vector<std::string>{};
        const NrbfObjects::StringArray* items = nullptr;
        if (list->values[0].kind == Value::Kind::Reference) {
            items = objects_.findStringArray(list->values[0].integer);
            if (items == nullptr) return std::nullopt;
        }
        const auto count = size(*list, items ? items->leadingIds.size() : 0);
        if (!count) return std::nullopt;
        std::vector<std::string> out;
        out.reserve(*count);
        for (std::size_t i = 0; i < *count; ++i) {
            auto s = string(Value{Value::Kind::Reference, items->leadingIds[i], 0.0f}, false);
            if (!s) return std::nullopt;
            out.push_back(std::move(*s));
        }
        return out;
    }

    std::optional<std::vector<std::int32_t>> intList(const Value& value, std::string_view className) {
        const ClassObject* list = nullptr;
        if (!this->list(value, className, BinaryType::PrimitiveArray, list)) return std::nullopt;
        if (list == nullptr) return std::vector<std::int32_t>{};
        const NrbfObjects::IntArray* items = nullptr;
        if (list->values[0].kind == Value::Kind::Reference) {
            items = objects_.findIntArray(list->values[0].integer);
            if (items == nullptr) return std::nullopt;
        }
        const auto count = size(*list, items ? items->items.size() / 4 : 0);
        if (!count) return std::nullopt;
        std::vector<std::int32_t> out(*count);
        if (*count > 0) {
            NrbfInput in(items->items);
            for (auto& v : out) v = in.int32();
        }
        return out;
    }

    std::optional<std::string> string(const Value& value, bool nullable) {
        if (value.kind == Value::Kind::Null && nullable) return std::string{};
        if (value.kind != Value::Kind::Reference) return std::nullopt;
        const std::string_view* text = objects_.findString(value.integer);
        if (text == nullptr || text->size() > budget_) return std::nullopt;
        budget_ -= text->size();
        return std::string(*text);
    }

    const NrbfObjects& objects_;
    std::size_t budget_;
};

} // namespace

NrbfReader::NrbfReader(NrbfLayout layout) : layout_(std::move(layout)) {}

std::optional<NrbfRecord> NrbfReader::read(std::span<const std::uint8_t> bytes) const {
    NrbfObjects objects;
    if (!NrbfParser(bytes).parse(objects)) return std::nullopt;
    return RecordAssembler(objects, bytes.size() * kMaxExpansion).record(layout_);
}

} // namespace hr
