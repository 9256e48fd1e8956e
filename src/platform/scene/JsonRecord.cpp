/*
 * Converts a record to compact JSON text and back through the ValueJson field walkers, with
 * nesting depth checked before parsing starts.
 */
#include "platform/scene/JsonRecord.h"

#include "platform/core/JsonNesting.h"
#include "platform/scene/ValueJson.h"

namespace hr {

std::string JsonRecord::Write(const TypeInfo& type, const void* record) {
  // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
  return WriteRecordFields(type, record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool JsonRecord::Read(const TypeInfo& type, void* record, std::string_view text) {
  if (!JsonNesting::Within(text)) return false;
  auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return false;
  std::string error;
  return ReadRecordFields(type, record, j, error);
}

}  // namespace hr
