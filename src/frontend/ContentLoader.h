#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace hr {

struct Content;
class TextAsset;

// Loads a language's texts ("Content_" + content id) into GamePlay::TextContent.
class ContentLoader {
 public:
  // The loading routine, started with Component::StartRoutine by the start-up flow. The table is
  // replaced with an empty one at once; when the resource exists its texts are in place before
  // the starting call returns. A missing resource leaves the routine waiting (texts stay empty)
  // for as long as its owner lives. `atFrameEnd` runs at the end of the frame of the load.
  static Routine Download(int32_t contentId, std::function<void()> atFrameEnd = {});

  static std::string ResourceName(int32_t contentId) { return "Content_" + std::to_string(contentId); }
  // Adds a resource's items to the text table in file order (a repeated key keeps the later text).
  // False, with the table left as it was, when the text is not a language resource.
  static bool Fill(const TextAsset& resource);
  static void Fill(const Content& content);
};

}  // namespace hr
