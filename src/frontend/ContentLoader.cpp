#include "frontend/ContentLoader.h"

#include "frontend/Content.h"
#include "platform/core/Log.h"
#include "platform/scene/Asset.h"
#include "platform/scene/LoadWhenPresent.h"
#include "state/GamePlay.h"

namespace hr {

Routine ContentLoader::Download(int32_t contentId, std::function<void()> atFrameEnd) {
  // Lookups read empty from here until the new language is in.
  GamePlay::TextContent = {};
  Fill(co_await WhenPresent<TextAsset>(ResourceName(contentId)));
  co_await EndOfFrame{};
  if (atFrameEnd) atFrameEnd();
}

bool ContentLoader::Fill(const TextAsset& resource) {
  Content content;
  if (!Content::FromJson(resource.text, content)) {
    // A broken resource is authoring's fault: the content check test names it; play goes on
    // with empty texts, as for a missing key.
    Log::Error(resource.name() + ": not a language resource (expected {\"Items\": [{\"Key\", \"Content\"}, ...]})");
    return false;
  }
  Fill(content);
  return true;
}

void ContentLoader::Fill(const Content& content) {
  for (const ContentItem& item : content.Items) GamePlay::TextContent[item.Key] = item.Content;
}

}  // namespace hr
