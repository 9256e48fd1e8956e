#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/device/Prefs.h"

namespace hr {
namespace {

// The preferences store of one engine; it writes itself on pause and quit.
class PrefsService final : public EngineService {
 public:
  explicit PrefsService(Engine& engine) : prefs_(engine.config().dataDir) { engine.Provide(prefs_); }
  void OnApplicationPause(bool) override { prefs_.OnApplicationPause(); }
  void OnApplicationQuit() override { prefs_.OnApplicationQuit(); }

 private:
  Prefs prefs_;
};

struct RegisterPrefsService {
  RegisterPrefsService() {
    Engine::RegisterService([](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<PrefsService>(e); });
  }
} registerPrefsService;

}  // namespace
}  // namespace hr
