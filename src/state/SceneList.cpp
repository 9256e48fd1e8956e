/*
 * Reads the start-up scene's name from the running engine's build list.
 */
#include "state/SceneList.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace hr {

std::string SceneList::Startup() {
  const auto& list = Engine::Get().scenes().buildList();
  return list.empty() ? std::string() : list.front();
}

}  // namespace hr
