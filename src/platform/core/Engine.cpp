/*
 * Holds the single engine and drives it: services and then modules are built from registered
 * factories, and Frame runs input, physics, updates, routines and rendering in a fixed order.
 * Components enter live_ when enabled, but frame hooks reach them only after RunPendingStarts has
 * started them. Disabling leaves a null hole in live_, so a walk in progress keeps its positions,
 * and CompactLive closes the holes later. Destruction is also deferred: RequestDestroy marks and
 * queues, and ProcessDestroys calls the hooks and frees the memory.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"

namespace hr {
namespace {
Engine* g_engine = nullptr;
// True only while Reset deletes the old engine; ~Component reads it to avoid calling back into
// that engine.
bool g_tearingDown = false;
std::vector<Engine::ModuleFactory>& Factories() {
  static std::vector<Engine::ModuleFactory> f;
  return f;
}
std::vector<Engine::ServiceFactory>& ServiceFactories() {
  static std::vector<Engine::ServiceFactory> f;
  return f;
}
EngineConfig DefaultConfig() {
  EngineConfig c;
#ifdef HR_DEFAULT_ASSET_DIR
  c.assetDir = HR_DEFAULT_ASSET_DIR;
#endif
#ifdef HR_DEFAULT_FONT_DIR
  c.fontDir = HR_DEFAULT_FONT_DIR;
#endif
#ifdef HR_DEFAULT_PICTURE_DIR
  c.pictureDir = HR_DEFAULT_PICTURE_DIR;
#endif
  return c;
}
constexpr float kMaxFrameTime = 0.1f;  // a stall never makes physics catch up for seconds
}  // namespace

Engine& Engine::Get() {
  // Made on first use: not a new launch, so the game state set so far stays.
  if (!g_engine) {
    // Assigned before Init, so a factory that calls Get receives this engine instead of making
    // another.
    g_engine = new Engine(DefaultConfig());
    g_engine->Init();
  }
  return *g_engine;
}

bool Engine::TearingDown() { return g_tearingDown; }

Engine& Engine::Reset(const EngineConfig& config) {
  // Copied before the old engine is deleted, since `config` may refer to that engine's own
  // configuration.
  EngineConfig c = config;
  EngineConfig d = DefaultConfig();
  if (c.assetDir.empty()) c.assetDir = d.assetDir;
  if (c.fontDir.empty()) c.fontDir = d.fontDir;
  if (c.pictureDir.empty()) c.pictureDir = d.pictureDir;
  if (g_engine) {
    g_tearingDown = true;
    delete g_engine;
    g_engine = nullptr;
    g_tearingDown = false;
  }
  // Runs between the two engines: the old objects are gone and no new service or module exists yet
  // to lose its state.
  StaticReset::RunAll();
  g_engine = new Engine(c);
  g_engine->Init();
  return *g_engine;
}

void Engine::RegisterModule(ModuleFactory factory) { Factories().push_back(std::move(factory)); }

void Engine::RegisterService(ServiceFactory factory) { ServiceFactories().push_back(std::move(factory)); }

Engine::Engine(const EngineConfig& config) : config_(config) {}

void Engine::Init() {
  // A configured seed makes the random sequence repeatable; otherwise the engine's address goes
  // into it.
  Random::Seed(config_.seeded ? config_.seed : 0x5EEDull + static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)));
  // Services come first, so module factories can already use them.
  for (auto& f : ServiceFactories()) services_.push_back(f(*this));
  // A program that links hr_platform without --whole-archive loses the makers' static objects.
  if (!resources_ || !scenes_ || !prefs_)
    throw std::logic_error("engine services missing: link hr_platform whole (--whole-archive)");
  // A factory may return null to leave its module out.
  for (auto& f : Factories())
    if (auto m = f(*this)) modules_.push_back(std::move(m));
  // Modules of equal Order keep their registration order, and the frame loops follow the resulting
  // sequence.
  std::stable_sort(modules_.begin(), modules_.end(), [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

Engine::~Engine() {
  routines_.Clear();
  std::vector<GameObject*> all;
  for (auto& r : roots_) r->CollectTree(all);
  // Emptied so that ~Component finds no routines to kill while the engine is going away.
  for (GameObject* o : all)
    for (auto& c : o->components_) c->routines_.clear();
  // Objects go while modules and services still exist for their destructors to reach; services
  // follow last, newest first.
  roots_.clear();
  modules_.clear();
  while (!services_.empty()) services_.pop_back();
}

// --- frame loop -------------------------------------------------------------------------------

template <class Fn>
void Engine::ForLive(Fn fn) {
  // A count rather than a flag, because a hook may start another walk; CompactLive does nothing
  // until it is back to 0. The walk uses indices since a hook can enable components and make live_
  // reallocate.
  ++iterating_;
  const size_t n = live_.size();  // components enabled meanwhile have not started yet
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_ && !c->IsDestroyed()) fn(c);
  }
  --iterating_;
}

// Keeps the order and renumbers the survivors: [A, null, C] becomes [A, C], and C's activeIndex_
// drops from 2 to 1.
void Engine::CompactLive() {
  if (iterating_ || liveHoles_ == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r) {
    if (!live_[r]) continue;
    live_[w] = live_[r];
    live_[w]->activeIndex_ = static_cast<int32_t>(w);
    ++w;
  }
  live_.resize(w);
  liveHoles_ = 0;
}

// Start may enable further components, so each batch is swapped out before it runs and the loop
// goes on until nothing is queued. Within a batch, older components start first; references that
// have gone empty sort as 0 and are skipped.
void Engine::RunPendingStarts() {
  std::vector<Ref<Component>> batch;
  while (!pendingStart_.empty()) {
    batch.clear();
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      Component* x = a.get();
      Component* y = b.get();
      return (x ? x->serial_ : 0) < (y ? y->serial_ : 0);
    });
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->live_) continue;  // queued again when next enabled
      // Set before Start, so a component that disables and re-enables itself there is not queued a
      // second time.
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::Frame(float dt) {
  // A 0.25 s stall counts as 0.1 s, so the game clock falls behind real time instead of jumping.
  dt = std::clamp(dt, 0.0f, kMaxFrameTime);
  deltaTime_ = dt;
  clock_ += dt;
  ++frameCount_;
  for (auto& m : modules_) m->PollInput();

  // Time short of a whole step carries over. With 1/60 s frames and a 0.02 s step, the first frame
  // runs no step; the second reaches 0.0333, runs one and leaves 0.0133.
  accumulator_ += dt;
  RunPendingStarts();
  // The small tolerance keeps 1/60 s frames from drifting against a 0.02 s step.
  while (accumulator_ + 1e-7 >= fixedDeltaTime_) {
    accumulator_ -= fixedDeltaTime_;
    // Repeated before each step, so components enabled by the previous one get Start before their
    // first FixedUpdate.
    RunPendingStarts();
    inFixedStep_ = true;
    ForLive([](Component* c) { c->FixedUpdate(); });
    for (auto& m : modules_) m->PhysicsStep(fixedDeltaTime_);
    inFixedStep_ = false;
  }
  RunPendingStarts();
  ForLive([](Component* c) { c->Update(); });
  // Placed between the two hooks, so LateUpdate sees what the resumed routines changed.
  routines_.ResumeFrameAndTime(frameCount_, clock_);
  ForLive([](Component* c) { c->LateUpdate(); });
  // Objects destroyed during the updates are gone before Render.
  ProcessDestroys();
  for (auto& s : services_) s->AfterDestroys();
  for (auto& m : modules_) m->Render();
  routines_.ResumeEndOfFrame();
  // Catches destruction requested while rendering or by the end-of-frame routines.
  ProcessDestroys();
  CompactLive();
}

void Engine::SendPause(bool paused) {
  ForLive([paused](Component* c) { c->OnApplicationPause(paused); });
  for (auto& m : modules_) m->OnApplicationPause(paused);
  for (auto& s : services_) s->OnApplicationPause(paused);
}

void Engine::SendQuit() {
  ForLive([](Component* c) { c->OnApplicationQuit(); });
  for (auto& m : modules_) m->OnApplicationQuit();
  for (auto& s : services_) s->OnApplicationQuit();
}

// --- object tree ------------------------------------------------------------------------------

void Engine::AttachRoot(std::unique_ptr<GameObject> o) {
  // Kept because `o` is empty once moved. The object joins roots_ before its active state is
  // updated, so whatever that triggers finds it in place.
  GameObject* raw = o.get();
  raw->parent_ = nullptr;
  raw->attached_ = true;
  roots_.push_back(std::move(o));
  raw->UpdateActiveState(true);
}

// Hands ownership to the caller, or returns null when `o` is not a root.
std::unique_ptr<GameObject> Engine::DetachRoot(GameObject* o) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& p) { return p.get() == o; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  roots_.erase(it);
  return self;
}

// Only a root can persist; a child is ignored and shares the fate of its root in
// DestroySceneObjects.
void Engine::MarkPersistent(GameObject* root) {
  if (root && !root->parent_) root->persistent_ = true;
}

// The bookkeeping is finished before OnEnable, so a component that disables itself there already
// has a valid position for ComponentDisabled to clear.
void Engine::ComponentEnabled(Component* c) {
  c->live_ = true;
  c->activeIndex_ = static_cast<int32_t>(live_.size());
  live_.push_back(c);
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.emplace_back(c);
  }
  c->OnEnable();
}

void Engine::ComponentDisabled(Component* c) {
  c->live_ = false;
  if (c->activeIndex_ >= 0 && static_cast<size_t>(c->activeIndex_) < live_.size() && live_[c->activeIndex_] == c) {
    live_[c->activeIndex_] = nullptr;
    ++liveHoles_;
  }
  c->activeIndex_ = -1;
  c->OnDisable();
}

void Engine::KillRoutines(Component* c) {
  if (c->routines_.empty()) return;
  std::vector<std::coroutine_handle<>> hs;
  // The list is taken away first, so changes to it while routines are being killed cannot disturb
  // the loop.
  hs.swap(c->routines_);
  for (auto h : hs) routines_.Kill(Routine::Handle::from_address(h.address()));
}

// Marks the whole subtree at once, so ForLive skips it from now on although its memory remains.
// Only the top object is queued, and repeated requests do nothing.
void Engine::RequestDestroy(GameObject* o) {
  if (o->IsDestroyed()) return;
  std::vector<GameObject*> tree;
  o->CollectTree(tree);
  for (GameObject* g : tree) {
    g->MarkDestroyed();
    for (auto& c : g->components_) {
      c->MarkDestroyed();
      KillRoutines(c.get());
    }
  }
  destroyQueue_.push_back(o);
}

void Engine::RequestDestroy(Component* c) {
  if (c->IsDestroyed()) return;
  c->MarkDestroyed();
  KillRoutines(c);
  destroyComponentQueue_.push_back(c);
}

void Engine::ProcessDestroys() {
  // OnDisable and OnDestroy may request more destruction, so this repeats until both queues stay
  // empty.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    objects.swap(destroyQueue_);
    components.swap(destroyComponentQueue_);
    // A destroyed ancestor takes its subtree along; drop entries it covers before deleting any.
    std::erase_if(objects, [](GameObject* o) { return o->parent_ && o->parent_->IsDestroyed(); });
    // Components of a destroyed object are freed along with it; the rest go first, while their
    // owners still exist.
    std::erase_if(components, [](Component* c) { return c->owner_->IsDestroyed(); });
    for (Component* c : components) DestroyNow(c);
    for (GameObject* o : objects) DestroyNow(o);
  }
}

// OnDestroy goes only to components that have awoken, after OnDisable if they were live. Erasing
// the owner's pointer frees `c`.
void Engine::DestroyNow(Component* c) {
  if (c->live_) ComponentDisabled(c);
  if (c->awoken_) c->OnDestroy();
  auto& v = c->owner_->components_;
  auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
  if (it != v.end()) v.erase(it);
}

// Disables the whole tree before the first OnDestroy, and frees nothing until the last one has
// run, so these hooks can still reach the rest of the tree.
void Engine::DestroyNow(GameObject* o) {
  std::vector<GameObject*> tree;
  o->CollectTree(tree);
  for (GameObject* g : tree) {
    g->activeInHierarchy_ = false;
    for (auto& c : g->components_)
      if (c->live_) ComponentDisabled(c.get());
  }
  for (GameObject* g : tree)
    for (auto& c : g->components_)
      if (c->awoken_) c->OnDestroy();
  std::unique_ptr<GameObject> self = o->DetachFromParent();
  self.reset();
}

// Acts at once instead of waiting for the end of the frame. Persistent roots keep their whole
// subtree.
void Engine::DestroySceneObjects() {
  std::vector<GameObject*> doomed;
  for (auto& r : roots_)
    if (!r->persistent_) doomed.push_back(r.get());
  for (GameObject* o : doomed) RequestDestroy(o);
  ProcessDestroys();
}

void Engine::NotifyTransformSet(GameObject& o) {
  for (auto& m : modules_) m->OnTransformSet(o);
}
void Engine::NotifyLayerChanged(GameObject& o) {
  for (auto& m : modules_) m->OnLayerChanged(o);
}
void Engine::NotifyParentChanged(GameObject& o) {
  for (auto& m : modules_) m->OnParentChanged(o);
}

}  // namespace hr
