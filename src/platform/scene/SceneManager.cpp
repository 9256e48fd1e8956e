/*
 * Replaces the running scene with one built from a JSON layout. A request is only noted by name,
 * and ProcessPendingLoad later passes it to LoadNow, which builds the new objects, clears the old
 * ones and attaches the new roots.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/LayoutError.h"
#include "platform/scene/LayoutLoader.h"
#include "platform/scene/Resources.h"

namespace hr {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), settings_(std::make_unique<Settings>(engine.config().assetDir)) {
  engine_.SetFixedDeltaTime(settings_->fixedTimestep());
}
SceneManager::~SceneManager() = default;

void SceneManager::DontDestroyOnLoad(GameObject* root) { Engine::Get().MarkPersistent(root); }

void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

void SceneManager::ProcessPendingLoad() {
  if (pending_.empty()) return;
  std::string name;
  // Empties pending_ before the load, so a LoadScene made by a listener during it is kept for the
  // next call.
  name.swap(pending_);
  LoadNow(name);
}

bool SceneManager::LoadNow(const std::string& name) {
  // Parse first, so a broken scene leaves the current one standing.
  std::string file = engine_.resources().assetDir() + "/scenes/" + name + ".json";
  std::string text;
  std::vector<std::unique_ptr<GameObject>> objects;
  if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos ||
      !ReadTextFile(file, text)) {
    Log::Error("scene \"" + name + "\" not found");
    return false;
  }
  try {
    objects = LayoutLoader::LoadScene(file, text);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return false;
  }
  std::string old = active_;
  engine_.DestroySceneObjects();
  // No scene is active before the first load, so there is nothing to announce.
  if (!old.empty()) sceneUnloaded.Raise(old);
  engine_.ProcessDestroys();  // destroys asked for by unload listeners happen within the load
  // Set before the roots are attached, so code that runs during attachment already sees the new
  // name.
  active_ = name;
  for (auto& o : objects) engine_.AttachRoot(std::move(o));
  sceneLoaded.Raise(name);
  return true;
}

}  // namespace hr
