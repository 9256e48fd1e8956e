// A yard at work: the category's rig assembled by the "Vehicle" scene, its last order open
// (index 5: the heaviest units), the yard entered from the map as a trip does: "Export_<category>"
// with the units its spawners make, or "Import_<category>" with the units set down on the rig's
// beds (BedLoader) as they arrive; 3 s to settle. The machine is worked as a player would: every
// control under /Canvas/Controls and the cab's operator panels in turn, held down for 2 s (a
// press for a one-press control), then 2 s untouched, each touch through the UI's pointer routing
// (a control hidden at its turn is skipped). One round unmeasured (warm-up), then a measured one:
// frame time and heap allocations of the steady frames (no touch going down or up in them); the
// frames with a touch are counted apart; how far the yard's own bodies went shows the touches
// worked. Headless, drawing recorded, no pixels filled. Goals: frame 2 ms, 0 allocations per
// steady frame. Arguments: the category, 0 loading / 1 unloading yard.
//   build/yard_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "cargo/BedLoader.h"
#include "cargo/Cargo.h"
#include "cargo/CargoSpecific.h"
#include "driving/LoadBed.h"
#include "driving/Vehicle.h"
#include "frontend/EventButton.h"
#include "platform/automation/ScriptLookup.h"
#include "platform/physics/Rigidbody2D.h"
#include "driving/VehicleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/PointerInput.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/PointerCalls.h"
#include "platform/ui/RectTransform.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHoldFrames = 120;
constexpr int32_t kStage = 5;
constexpr int32_t kPointer = 1001;
using Clock = std::chrono::steady_clock;

struct Yard {
  int32_t vehicle;
  int32_t trailer;
  bool truckBed;   // false: a semi-trailer lies over the truck's bed
  int32_t amount;  // the order's units (tools/map_layout.py ORDERS[category][5])
};
// The rig of each category (as bench/cargo_bench.cpp).
const Yard kYards[] = {{0, 1, true, 6},  {3, 2, true, 5}, {4, 0, true, 3}, {6, 3, true, 4},
                       {11, 4, false, 2}, {7, 0, true, 8}, {8, 0, true, 4}};

std::string YardName(int32_t category, bool import) {
  return import ? SceneList::Import(category) : SceneList::Export(category);
}

// The order's units arrived on the rig: set down on its beds (BedLoader), as many as they take.
void LoadArrived(int32_t category) {
  const Yard& y = kYards[category];
  const Template* unit = Engine::Get().resources().Load<Template>(GameData::Key(category, "_cargo_") + std::to_string(kStage));
  GameObject* holder = VehicleManager::Holder();
  auto* vehicle = GamePlay::GetObject<Vehicle>();
  if (!unit || !holder || !vehicle) return;
  std::vector<LoadBed*> beds;
  holder->GetComponentsInChildren(beds, true);
  int placed = 0;
  for (LoadBed* bed : beds) {
    if (!(bed->PlannedLoad > 0) || (!y.truckBed && bed->gameObject().IsDescendantOf(&vehicle->gameObject()))) continue;
    placed += static_cast<int>(BedLoader::Drop(*bed, *unit, y.amount - placed).size());
  }
}

// A new game with the category's rig assembled, its last order open, entered into the loading
// yard from the map (or the unloading yard, the units then set down on the rig's beds); 3 s to
// settle. False when the yard did not open.
bool InTheYard(int32_t category, bool import) {
  bench::FreshEngine();
  GameObject::Create("GameDataManager")->AddComponent<GameDataManager>();
  Engine::Get().Frame(kFrame);
  const Yard& y = kYards[category];
  GamePlay::VehicleID = y.vehicle;
  GamePlay::TrailerID = y.trailer;
  GamePlay::CategoryID = category;
  GameData::SetValue(GameData::Key(category, "_tsk"), kStage);
  GameData::SetValue(GameData::Key(category, "_exn"), y.amount);
  GamePlay::LoadScene(SceneList::kVehicle, SceneList::kVehicleNumber);
  for (int i = 0; i < 10; ++i) Engine::Get().Frame(kFrame);
  GamePlay::LoadScene(YardName(category, import), import ? SceneList::kImportNumber : SceneList::kExportNumber);
  for (int i = 0; i < 30; ++i) Engine::Get().Frame(kFrame);
  if (import) LoadArrived(category);
  for (int i = 0; i < 150; ++i) Engine::Get().Frame(kFrame);
  return Engine::Get().scenes().activeScene() == YardName(category, import);
}

// The machine's controls: held ones (PointerCalls with OnHold) and one-press buttons, in order,
// under the yard's /Canvas/Controls and, for truck equipment, the cab's operator panels.
struct Control {
  GameObject* object;
  bool held;
};
std::vector<Control> Controls() {
  std::vector<Control> out;
  for (const char* root : {"/Canvas/Controls", "/VehicleManager/Cab/Operator"}) {
    GameObject* panel = ScriptLookup::FindObject(root);
    std::vector<GameObject*> stack;
    if (panel) stack.push_back(panel);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
      if (!o->GetComponent<RectTransform>()) continue;
      if (auto* p = o->GetComponent<PointerCalls>(); p && !p->OnHold.empty()) out.push_back({o, true});
      else if (o->GetComponent<EventButton>()) out.push_back({o, false});
    }
  }
  return out;
}

int Units() {
  int n = 0;
  // The machines (category 4) carry CargoSpecific in place of Cargo.
  for (const auto* type : {&Cargo::StaticType(), &CargoSpecific::StaticType()})
    for (Component* c : ScriptLookup::ActiveComponents(*type)) n += c != nullptr;
  return n;
}

// Bodies of the yard (not the rig or its cargo under the vehicle holder) and where they stand.
struct Parts {
  std::vector<Rigidbody2D*> bodies;
  std::vector<Vector2> start;
  float farthest = 0;  // units any of them went from where it stood
  void Take() {
    const GameObject* holder = VehicleManager::Holder();
    for (Component* c : ScriptLookup::ActiveComponents(Rigidbody2D::StaticType())) {
      auto* rb = static_cast<Rigidbody2D*>(c);
      if (holder && rb->gameObject().IsDescendantOf(holder)) continue;
      bodies.push_back(rb);
      start.push_back(rb->transform().position().xy());
    }
  }
  void Watch() {
    for (size_t i = 0; i < bodies.size(); ++i)
      farthest = std::max(farthest, (bodies[i]->transform().position().xy() - start[i]).Length());
  }
};

struct Figures {
  Parts parts;
  std::vector<double> steady;  // ms per steady frame
  long long steadyAllocations = 0;
  int worked = 0;       // controls shown at their turn (held or pressed)
  int workedHeld = 0;
  int touchFrames = 0;
  long long touchAllocations = 0;
};

// One frame; `touch` says whether a touch went down or up in it.
void Frame(Figures* f, bool touch) {
  const long long before = bench::Allocations();
  const auto t0 = Clock::now();
  Engine::Get().Frame(kFrame);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  const long long made = bench::Allocations() - before;
  if (!f) return;
  f->parts.Watch();
  if (touch) {
    ++f->touchFrames;
    f->touchAllocations += made;
    return;
  }
  if (made > 0 && std::getenv("HR_SHOW_ALLOCS")) std::printf("steady frame %zu: %lld allocations\n", f->steady.size(), made);
  f->steady.push_back(ms);
  f->steadyAllocations += made;
}

// Every control in turn: held kHoldFrames (or pressed once), then let go, and 30 frames after;
// then kHoldFrames with nothing touched.
void Round(const std::vector<Control>& controls, Figures* f) {
  for (const Control& c : controls) {
    if (!c.object->activeInHierarchy()) continue;
    if (f) ++f->worked, f->workedHeld += c.held;
    const Vector2 at = c.object->GetComponent<RectTransform>()->ScreenCenter();
    PointerInput::Get().Push({kPointer, PointerSample::Phase::Down, at});
    Frame(f, true);
    for (int i = 0; c.held && i < kHoldFrames; ++i) Frame(f, false);
    PointerInput::Get().Push({kPointer, PointerSample::Phase::Up, at});
    Frame(f, true);
    for (int i = 0; i < 30; ++i) Frame(f, false);
  }
  for (int i = 0; i < kHoldFrames; ++i) Frame(f, false);  // and the yard standing
}

void BM_YardFrame(benchmark::State& state) {
  const auto category = static_cast<int32_t>(state.range(0));
  const bool import = state.range(1) != 0;
  if (!InTheYard(category, import)) {
    state.SkipWithError("the yard did not open");
    return;
  }
  const std::vector<Control> controls = Controls();
  Figures f;
  f.parts.Take();
  f.steady.reserve(static_cast<size_t>(controls.size() + 1) * (kHoldFrames + 32));
  for (auto _ : state) {
    Round(controls, nullptr);  // warm-up
    Round(controls, &f);
  }
  std::vector<double> times = f.steady;
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2], p90 = times[times.size() * 9 / 10];
  const double perFrame = static_cast<double>(f.steadyAllocations) / static_cast<double>(times.size());
  state.counters["median_ms"] = median;
  state.counters["allocs_per_frame"] = perFrame;
  std::printf("%s (truck %d, trailer %d): %d units, %d controls worked (%d held, %d pressed); steady frame median %.3f ms, "
              "90th percentile %.3f ms (goal <= 2), %.3f allocations per steady frame (goal 0) over %zu frames; "
              "%d touch frames with %lld allocations; the farthest of the yard's %zu bodies went %.2f units\n",
              YardName(category, import).c_str(), kYards[category].vehicle, kYards[category].trailer, Units(), f.worked, f.workedHeld,
              f.worked - f.workedHeld, median, p90, perFrame, times.size(), f.touchFrames,
              f.touchAllocations, f.parts.bodies.size(), f.parts.farthest);
}
BENCHMARK(BM_YardFrame)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
