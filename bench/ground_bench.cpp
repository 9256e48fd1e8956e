// Costs of the road's ground: a headless frame (drawing recorded, not filled) over 1, 10 and 40
// generated sections with the lab camera over the first one, the triangles that reach the drawing
// service per frame, and building one section's ground after its spline changed (outline,
// collider, fill and edge meshes and their drawn form), with heap allocations counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/SplineShape.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

namespace hr {
namespace {

const char* const kKinds[] = {"Section_Plain", "Section_Station", "Section_Toll",
                              "Section_Gravel", "Section_Steep", "Section_Mud"};

void FreshEngine() {
  Log::SetEcho(false);
  EngineConfig c;
  c.headless = true;
  c.seed = 7;
  c.seeded = true;
  c.dataDir = "/tmp/hr-ground-bench";
  Engine::Reset(c);
}

GameObject* Place(const char* name, Vector2 at) {
  GameObject* o = Engine::Get().resources().Load<Template>(name)->Instantiate();
  o->transform().SetPosition(at);
  return o;
}

// `sections` sections laid end to end as the lab lays them, the lab's camera over the first.
void BuildRoad(int sections) {
  FreshEngine();
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetPosition({14, 1, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;
  for (int n = 0; n < sections; ++n) Place(kKinds[n % 6], {5.f + 120.f * n, -1});
  for (int i = 0; i < 3; ++i) Engine::Get().Frame(1.0f / 60);  // generated, built, first drawn
}

// Triangles the world pass hands to the drawing service for the current view.
long long TrianglesDrawn() {
  DrawBatcher batcher;
  batcher.Begin(static_cast<float>(Graphics::Get()->width()), static_cast<float>(Graphics::Get()->height()));
  batcher.SetView(Camera::Main()->WorldToScreenMatrix());
  Graphics::Get()->world().Gather(batcher);
  long long n = 0;
  for (const DrawBatcher::Run& r : batcher.runs()) n += r.indexCount / 3;
  return n;
}

std::map<int, double> gFrameUs;

// Whole headless frames (the ground is all there is to draw), median of single frames so a busy
// machine's stalls drop out.
void BM_GroundFrame(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  BuildRoad(sections);
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames;
  const long long allocs0 = bench::Allocations();
  for (auto _ : state) {
    auto t0 = Clock::now();
    Engine::Get().Frame(1.0f / 60);
    frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count() * 1e6);
  }
  const double allocsPerFrame =
      static_cast<double>(bench::Allocations() - allocs0) / static_cast<double>(state.iterations());
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  const double us = frames[frames.size() / 2];
  gFrameUs[sections] = us;
  const long long tris = TrianglesDrawn();
  state.counters["frame_us"] = us;
  state.counters["triangles"] = static_cast<double>(tris);
  state.counters["allocs_per_frame"] = allocsPerFrame;
  std::printf("ground frame, %d sections: %.1f us, %lld triangles drawn, %.1f allocations a frame\n", sections, us,
              tris, allocsPerFrame);
  if (sections == 40 && gFrameUs.count(1) && gFrameUs.count(10)) {
    std::printf("ground frame ratio 10/1 sections: %.3f (goal <= 1.1); 40/1: %.3f\n", gFrameUs[10] / gFrameUs[1],
                gFrameUs[40] / gFrameUs[1]);
  }
}
BENCHMARK(BM_GroundFrame)->Arg(1)->Arg(10)->Arg(40)->ArgNames({"sections"})->Iterations(300)->Unit(benchmark::kMicrosecond);

// Rebuilding one section's ground as a spline change does: outline, chain collider, fill and
// edge meshes, and the drawn form the first frame after it makes.
void BM_GroundBuild(benchmark::State& state) {
  const char* kind = kKinds[state.range(0)];
  FreshEngine();
  GameObject* section = Place(kind, {5, -1});
  Engine::Get().Frame(1.0f / 60);
  auto* shape = section->GetComponent<SplineShape>();
  MeshRenderer* fill = shape->FillRenderer.get();
  MeshRenderer* edge = shape->EdgeRenderer.get();
  const long long allocs0 = bench::Allocations();
  for (auto _ : state) {
    shape->Refresh();
    benchmark::DoNotOptimize(fill->drawnMesh().indices.data());
    benchmark::DoNotOptimize(edge->drawnMesh().indices.data());
  }
  const double allocs = static_cast<double>(bench::Allocations() - allocs0) / static_cast<double>(state.iterations());
  state.counters["allocs"] = allocs;
  state.counters["fill_tris"] = static_cast<double>(fill->drawnMesh().indices.size() / 3);
  state.counters["edge_tris"] = static_cast<double>(edge->drawnMesh().indices.size() / 3);
  state.SetLabel(kind);
}
BENCHMARK(BM_GroundBuild)->DenseRange(0, 5)->ArgNames({"kind"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
