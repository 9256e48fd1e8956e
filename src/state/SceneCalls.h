#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

// GamePlay's scene switch as a bound operation, for scripts (`call @GamePlay:SceneCalls.LoadScene
// DriveLab 2`): the automation makes one persistent object named "GamePlay" carrying it when a
// script first names @GamePlay.
class SceneCalls : public Component {
  HR_COMPONENT(SceneCalls)

 public:
  static constexpr const char* kObjectName = "GamePlay";

  // GamePlay::LoadScene: records the scene number and switches scene.
  void LoadScene(std::string _sceneName, int32_t _sceneID);

  // The persistent object, made on first use.
  static GameObject& Object();
};

}  // namespace hr
