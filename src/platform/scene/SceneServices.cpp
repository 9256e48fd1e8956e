#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

namespace hr {
namespace {

// The resource store and the scene manager of one engine. Members are dropped in reverse: the
// scene manager before the store its scenes came from.
class SceneServices final : public EngineService {
 public:
  explicit SceneServices(Engine& engine) : resources_(engine.config().assetDir), scenes_(engine) {
    engine.Provide(resources_);
    engine.Provide(scenes_);
  }
  void AfterDestroys() override { scenes_.ProcessPendingLoad(); }

 private:
  Resources resources_;
  SceneManager scenes_;
};

struct RegisterSceneServices {
  RegisterSceneServices() {
    Engine::RegisterService([](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<SceneServices>(e); });
  }
} registerSceneServices;

}  // namespace
}  // namespace hr
