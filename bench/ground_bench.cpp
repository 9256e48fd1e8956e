// Costs of the road's ground: a headless frame (drawing recorded, not filled) over 1, 10 and 40
// generated sections with the lab camera over the first one, the triangles that reach the drawing
// service per frame, and building one section's ground after its spline changed (outline,
// collider, fill and edge meshes and their drawn form), with heap allocations counted.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SplineShape.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"

namespace hr {
namespace {

const char* const kKinds[] = {"Section_Plain", "Section_Station", "Section_Toll",
                              "Section_Gravel", "Section_Steep", "Section_Mud"};

using bench::FreshEngine;
using bench::Place;

// `sections` sections laid end to end as the lab lays them, the lab's camera over the first.
void BuildRoad(int sections) {
  FreshEngine("/tmp/hr-ground-bench");
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetPosition({14, 1, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;
  for (int n = 0; n < sections; ++n) Place(kKinds[n % 6], {5.f + 120.f * n, -1});
  for (int i = 0; i < 3; ++i) Engine::Get().Frame(1.0f / 60);  // generated, built, first drawn
}

std::map<int, double> gFrameUs, gDrawUs, gGatherUs;

double Median(std::vector<double>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Whole headless frames (the ground is all there is to draw); the drawing alone, as the frame's
// render step does it (world pass: order upkeep, culling, mapping to screen pixels, batching,
// handing the triangles to the software renderer, which records them); and the world pass's
// preparation without the hand-over. Each is the median of single runs, so a busy machine's
// stalls drop out.
void BM_GroundFrame(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  BuildRoad(sections);
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames, draws, gathers;
  DrawBatcher batcher;
  Graphics& g = *Graphics::Get();
  const float w = static_cast<float>(g.width()), h = static_cast<float>(g.height());
  long long allocs = 0;
  for (auto _ : state) {
    const long long a0 = bench::Allocations();
    auto t0 = Clock::now();
    Engine::Get().Frame(1.0f / 60);
    auto t1 = Clock::now();
    g.Render();
    auto t2 = Clock::now();
    batcher.Begin(w, h);
    batcher.SetView(Camera::Main()->WorldToScreenMatrix());
    g.world().Gather(batcher);
    auto t3 = Clock::now();
    allocs += bench::Allocations() - a0;
    frames.push_back(std::chrono::duration<double>(t1 - t0).count() * 1e6);
    draws.push_back(std::chrono::duration<double>(t2 - t1).count() * 1e6);
    gathers.push_back(std::chrono::duration<double>(t3 - t2).count() * 1e6);
  }
  long long tris = 0;
  for (const DrawBatcher::Run& r : batcher.runs()) tris += r.indexCount / 3;
  const double frame = Median(frames), draw = Median(draws), gather = Median(gathers);
  gFrameUs[sections] = frame;
  gDrawUs[sections] = draw;
  gGatherUs[sections] = gather;
  state.counters["frame_us"] = frame;
  state.counters["draw_us"] = draw;
  state.counters["triangles"] = static_cast<double>(tris);
  std::printf("ground, %d sections: frame %.2f us, drawing %.2f us (world pass preparation %.2f us), %lld triangles "
              "drawn, %lld allocations in %lld frames\n",
              sections, frame, draw, gather, tris, allocs, static_cast<long long>(state.iterations()));
  if (sections == 40 && gFrameUs.count(1) && gFrameUs.count(10)) {
    auto ratio = [](std::map<int, double>& m, int n) { return m[n] / m[1]; };
    std::printf("ground ratios to 1 section: drawing 10/1 %.3f (goal <= 1.1), 40/1 %.3f; preparation 10/1 %.3f, "
                "40/1 %.3f; frame 10/1 %.3f, 40/1 %.3f\n",
                ratio(gDrawUs, 10), ratio(gDrawUs, 40), ratio(gGatherUs, 10), ratio(gGatherUs, 40),
                ratio(gFrameUs, 10), ratio(gFrameUs, 40));
  }
}
BENCHMARK(BM_GroundFrame)->Arg(1)->Arg(10)->Arg(40)->ArgNames({"sections"})->Iterations(300)->Unit(benchmark::kMicrosecond);

// Rebuilding one section's ground as a spline change does: outline, chain collider, fill and
// edge meshes, the drawn form the first frame after it makes, and the zero-length world step
// that files the new chain in the broad phase (as the next physics step would; without it
// Box2D's move buffer only grows and every rebuild searches it).
void BM_GroundBuild(benchmark::State& state) {
  const char* kind = kKinds[state.range(0)];
  FreshEngine("/tmp/hr-ground-bench");
  GameObject* section = Place(kind, {5, -1});
  Engine::Get().Frame(1.0f / 60);
  auto* shape = section->GetComponent<SplineShape>();
  MeshRenderer* fill = shape->FillRenderer.get();
  MeshRenderer* edge = shape->EdgeRenderer.get();
  b2World& world = PhysicsWorld::Get()->world();
  using Clock = std::chrono::steady_clock;
  std::vector<double> builds;
  const long long allocs0 = bench::Allocations();
  for (auto _ : state) {
    auto t0 = Clock::now();
    shape->Refresh();
    benchmark::DoNotOptimize(fill->drawnMesh().indices.data());
    benchmark::DoNotOptimize(edge->drawnMesh().indices.data());
    world.Step(0, 8, 3);
    builds.push_back(std::chrono::duration<double>(Clock::now() - t0).count() * 1e6);
  }
  const double allocs = static_cast<double>(bench::Allocations() - allocs0) / static_cast<double>(state.iterations());
  const double us = Median(builds);
  std::printf("ground build, %s: %.0f us (goal <= 500), %.0f allocations, %zu fill and %zu edge triangles drawn\n",
              kind, us, allocs, fill->drawnMesh().indices.size() / 3, edge->drawnMesh().indices.size() / 3);
  state.counters["build_us"] = us;
  state.counters["allocs"] = allocs;
  state.counters["fill_tris"] = static_cast<double>(fill->drawnMesh().indices.size() / 3);
  state.counters["edge_tris"] = static_cast<double>(edge->drawnMesh().indices.size() / 3);
  state.SetLabel(kind);
}
BENCHMARK(BM_GroundBuild)->DenseRange(0, 5)->ArgNames({"kind"})->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
