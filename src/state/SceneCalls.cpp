/*
 * Exposes GamePlay::LoadScene to scripts through a component on one persistent object, which
 * Object finds or creates.
 */
#include "state/SceneCalls.h"

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(SceneCalls, Component) { t.Op("LoadScene", &SceneCalls::LoadScene); }

void SceneCalls::LoadScene(std::string _sceneName, int32_t _sceneID) { GamePlay::LoadScene(_sceneName, _sceneID); }

GameObject& SceneCalls::Object() {
  // An object of that name without the component does not count, and a new one is made.
  if (GameObject* o = GameObject::FindPath(std::string("/") + kObjectName); o && o->GetComponent<SceneCalls>()) return *o;
  GameObject* o = GameObject::Create(kObjectName);
  o->AddComponent<SceneCalls>();
  SceneManager::DontDestroyOnLoad(o);
  return *o;
}

}  // namespace hr
