#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "frontend/ContentItem.h"
#include "platform/scene/Reflect.h"

namespace hr {

// The root of a language resource ("Content_" + content id): every text of the language.
struct Content {
  HR_RECORD(Content)
  std::vector<ContentItem> Items;

  // False when the text is not a language resource (not JSON, or a member of the wrong type).
  static bool FromJson(std::string_view text, Content& out);
  std::string ToJson() const;
};

}  // namespace hr
