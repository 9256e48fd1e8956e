#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"

namespace hr {

class Component;
class GameObject;
class SceneManager;
class Resources;
class Prefs;

struct EngineConfig {
  std::string assetDir;     // folder with scenes/, templates/, sprites/, text/, audio/, settings.json
  std::string fontDir;      // folder with DejaVuSans.ttf
  std::string pictureDir;   // picture rasters baked at build time; empty = rasterise at load
  std::string dataDir;      // per-user data folder; empty = the platform's
  bool headless = true;      // the command line makes it false unless --headless
  uint64_t seed = 0;
  bool seeded = false;
  float frameTime = 1.0f / 60.0f;  // headless clock step, seconds
  std::string language;     // device language override ("" = the platform's)
  int refreshNum = 0, refreshDen = 1;  // refresh-rate override (0 = the platform's)
  int network = -1;         // -1 platform, 0 off, 1 on
  std::string screenshotPath;   // written after the last frame
  int screenshotEvery = 0;      // frames between screenshots into screenshotDir
  std::string screenshotDir;
  // Headless: draw every frame (tests of drawing) or only the frames a screenshot keeps (runs of
  // the executable, where software drawing of each frame would dominate the run time).
  bool drawEveryFrame = true;
  // An automation script drives the run: web addresses are recorded, never opened (a new
  // window or tab would take the screen, and a browser stops a hidden page's frames).
  bool scripted = false;
};

// The engine instance: object lists, frame loop, services. One per run; tests reset it.
class Engine {
 public:
  using ModuleFactory = std::function<std::unique_ptr<EngineModule>(Engine&)>;
  using ServiceFactory = std::function<std::unique_ptr<EngineService>(Engine&)>;

  // The current engine; made with the default configuration on first use (no static reset then).
  static Engine& Get();
  // Builds a fresh engine: destroys every object of the old one without hooks, then runs every
  // registered static reset (StaticReset), so no game state of an earlier launch is left.
  static Engine& Reset(const EngineConfig& config);
  static void RegisterModule(ModuleFactory factory);
  // Makers of the services behind scenes(), resources() and prefs(); each calls Provide.
  static void RegisterService(ServiceFactory factory);
  void Provide(SceneManager& s) { scenes_ = &s; }
  void Provide(Resources& r) { resources_ = &r; }
  void Provide(Prefs& p) { prefs_ = &p; }

  const EngineConfig& config() const { return config_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return *resources_; }
  Prefs& prefs() { return *prefs_; }
  RoutineScheduler& routines() { return routines_; }
  template <class M> M* FindModule() const {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<M*>(m.get())) return t;
    return nullptr;
  }

  // Runs one frame of `dt` seconds (capped at 0.1 s).
  void Frame(float dt);
  void SendPause(bool paused);
  void SendQuit();
  bool QuitRequested() const { return quitRequested_; }
  // Frames nobody will see (a browser page running several script frames in one animation
  // frame) skip the window's drawing; a screenshot still draws what it finds.
  void SetSkipDrawing(bool skip) { skipDrawing_ = skip; }
  bool skipDrawing() const { return skipDrawing_; }
  void RequestQuit() { quitRequested_ = true; }

  // Clock.
  double clock() const { return clock_; }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
  uint64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Object tree.
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  void AttachRoot(std::unique_ptr<GameObject> o);
  std::unique_ptr<GameObject> DetachRoot(GameObject* o);
  void MarkPersistent(GameObject* root);
  void RequestDestroy(GameObject* o);
  void RequestDestroy(Component* c);
  void ProcessDestroys();
  // Destroys every root not marked persistent (hooks run at once).
  void DestroySceneObjects();

  // Component bookkeeping (called by GameObject).
  void ComponentEnabled(Component* c);
  void ComponentDisabled(Component* c);
  uint64_t NextSerial() { return ++serial_; }
  void RunPendingStarts();
  void KillRoutines(Component* c);

  void NotifyTransformSet(GameObject& o);
  void NotifyLayerChanged(GameObject& o);
  void NotifyParentChanged(GameObject& o);
  static bool TearingDown();

  ~Engine();

 private:
  explicit Engine(const EngineConfig& config);
  void Init();
  template <class Fn> void ForLive(Fn fn);
  void CompactLive();
  void DestroyNow(GameObject* o);
  void DestroyNow(Component* c);

  EngineConfig config_;
  std::vector<std::unique_ptr<EngineService>> services_;
  SceneManager* scenes_ = nullptr;
  Resources* resources_ = nullptr;
  Prefs* prefs_ = nullptr;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  RoutineScheduler routines_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> live_;  // active and enabled components, in enable order; holes are null
  size_t liveHoles_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;

  double clock_ = 0;
  float deltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  double accumulator_ = 0;
  bool inFixedStep_ = false;
  uint64_t frameCount_ = 0;
  uint64_t serial_ = 0;
  int targetFrameRate_ = -1;
  bool quitRequested_ = false;
  bool skipDrawing_ = false;
  int iterating_ = 0;
};

}  // namespace hr
