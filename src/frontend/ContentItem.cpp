/*
 * Registers the JSON member names of one text entry.
 */
#include "frontend/ContentItem.h"

namespace hr {

HR_REGISTER_RECORD(ContentItem) {
  t.Field("Key", &ContentItem::Key);
  t.Field("Content", &ContentItem::Content);
}

}  // namespace hr
