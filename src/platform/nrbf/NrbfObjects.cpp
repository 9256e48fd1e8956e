/*
 * Resolves ids to parsed objects. Classes, arrays and libraries are found by scanning in insertion
 * order, while FindString uses a binary search and so depends on Seal having sorted the strings
 * after the last AddString. Seal also refuses repeated ids, so that a lookup can have just one
 * match.
 */
#include "platform/nrbf/NrbfObjects.h"

#include <algorithm>

namespace hr {

namespace {

template <typename T>
const T* FindById(const std::vector<T>& items, std::int32_t id) {
  for (const auto& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

// Works on its own copy, so sorting leaves libraryIds in stream order. Equal ids end up side by
// side: {3, 1, 3} becomes {1, 3, 3} and is caught.
bool HasDuplicates(std::vector<std::int32_t> ids) {
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
}

}  // namespace

bool NrbfObjects::Seal() {
  std::sort(strings_.begin(), strings_.end(), [](const String& a, const String& b) { return a.id < b.id; });
  std::vector<std::int32_t> ids;
  ids.reserve(strings_.size() + classes.size() + stringArrays.size() + intArrays.size());
  for (const auto& s : strings_) ids.push_back(s.id);
  for (const auto& c : classes) ids.push_back(c.id);
  for (const auto& a : stringArrays) ids.push_back(a.id);
  for (const auto& a : intArrays) ids.push_back(a.id);
  // Strings, classes and arrays share one id space, but a library may have the same id as an
  // object.
  return !HasDuplicates(std::move(ids)) && !HasDuplicates(libraryIds);
}

// Classes and arrays are few (the parser caps them), so a scan is enough.
const NrbfObjects::ClassObject* NrbfObjects::FindClass(std::int32_t id) const {
  return FindById(classes, id);
}

const NrbfObjects::StringArray* NrbfObjects::FindStringArray(std::int32_t id) const {
  return FindById(stringArrays, id);
}

const NrbfObjects::IntArray* NrbfObjects::FindIntArray(std::int32_t id) const {
  return FindById(intArrays, id);
}

const std::string_view* NrbfObjects::FindString(std::int32_t id) const {
  const auto it = std::lower_bound(strings_.begin(), strings_.end(), id,
                                   [](const String& s, std::int32_t key) { return s.id < key; });
  // lower_bound may stop at a larger id or at the end, so both are ruled out.
  return it != strings_.end() && it->id == id ? &it->text : nullptr;
}

bool NrbfObjects::HasLibrary(std::int32_t id) const {
  return std::find(libraryIds.begin(), libraryIds.end(), id) != libraryIds.end();
}

}  // namespace hr
