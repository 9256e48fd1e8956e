#include "platform/nrbf/NrbfObjects.h"

#include <algorithm>

namespace hr {

namespace {

template <typename T>
const T* findById(const std::vector<T>& items, std::int32_t id) {
    for (const auto& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

bool hasDuplicates(std::vector<std::int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
}

} // namespace

bool NrbfObjects::seal() {
    std::sort(strings_.begin(), strings_.end(), [](const String& a, const String& b) { return a.id < b.id; });
    std::vector<std::int32_t> ids;
    ids.reserve(strings_.size() + classes.size() + stringArrays.size() + intArrays.size());
    for (const auto& s : strings_) ids.push_back(s.id);
    for (const auto& c : classes) ids.push_back(c.id);
    for (const auto& a : stringArrays) ids.push_back(a.id);
    for (const auto& a : intArrays) ids.push_back(a.id);
    return !hasDuplicates(std::move(ids)) && !hasDuplicates(libraryIds);
}

// Classes and arrays are few (the parser caps them), so a scan is enough.
const NrbfObjects::ClassObject* NrbfObjects::findClass(std::int32_t id) const { return findById(classes, id); }

const NrbfObjects::StringArray* NrbfObjects::findStringArray(std::int32_t id) const {
    return findById(stringArrays, id);
}

const NrbfObjects::IntArray* NrbfObjects::findIntArray(std::int32_t id) const { return findById(intArrays, id); }

const std::string_view* NrbfObjects::findString(std::int32_t id) const {
    const auto it = std::lower_bound(strings_.begin(), strings_.end(), id,
                                     [](const String& s, std::int32_t key) { return s.id < key; });
    return it != strings_.end() && it->id == id ? &it->text : nullptr;
}

bool NrbfObjects::hasLibrary(std::int32_t id) const {
    return std::find(libraryIds.begin(), libraryIds.end(), id) != libraryIds.end();
}

} // namespace hr
