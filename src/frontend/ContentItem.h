#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

// One localised text of a language resource.
struct ContentItem {
  HR_RECORD(ContentItem)
  std::string Key;
  std::string Content;
};

}  // namespace hr
