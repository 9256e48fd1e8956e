/*
 * Converts the item list to and from JSON through its registered field.
 */
#include "frontend/Content.h"

#include "platform/scene/JsonRecord.h"

namespace hr {

HR_REGISTER_RECORD(Content) { t.Field("Items", &Content::Items); }

bool Content::FromJson(std::string_view text, Content& out) {
  // Parsed into a local, so a failure leaves `out` untouched.
  Content parsed;
  if (!JsonRecord::FromJson(text, parsed)) return false;
  out = std::move(parsed);
  return true;
}

std::string Content::ToJson() const { return JsonRecord::ToJson(*this); }

}  // namespace hr
