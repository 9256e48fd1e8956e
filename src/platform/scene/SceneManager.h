#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Settings.h"

namespace hr {

class Engine;
class GameObject;

// Loads scenes by name from assets/scenes/NAME.json. A load requested during a frame is carried
// out at the end of that frame: the current scene's objects (all but the persistent ones) are
// destroyed, scene-unloaded is raised, the new objects are created and activated, scene-loaded is
// raised; Start follows on the next frame.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  const Settings& settings() const { return *settings_; }
  const std::vector<std::string>& buildList() const { return settings_->scenes(); }
  const std::string& activeScene() const { return active_; }
  bool LoadPending() const { return !pending_.empty(); }

  void LoadScene(const std::string& name);
  // Carries out a load at once (start-up, tests). False when the scene cannot be loaded.
  bool LoadNow(const std::string& name);
  void ProcessPendingLoad();
  static void DontDestroyOnLoad(GameObject* root);

  Event<const std::string&> sceneLoaded;
  Event<const std::string&> sceneUnloaded;

 private:
  Engine& engine_;
  std::unique_ptr<Settings> settings_;
  std::string active_;
  std::string pending_;
};

}  // namespace hr
