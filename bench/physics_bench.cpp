// Physics costs: one step of a long lab road (10 generated sections, the test rig with a trailer
// on a hinge, 20 loose boxes) through the platform layer and on a bare Box2D copy of the same
// world, stepped side by side; the heap allocations of a step with 0, 20 and 100 boxes; and
// rebuilding one section's ground after its spline changed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "StepAgainstBare.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SplineShape.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

namespace hr {
namespace {

constexpr float kStep = 0.02f;

using bench::FreshEngine;
using bench::Place;

// The lab road, settled for a second so the boxes rest and the rig is under way.
GameObject* BuildLab(int boxes = 20) {
  FreshEngine();
  const char* kinds[] = {"Section_Plain", "Section_Gravel", "Section_Steep", "Section_Mud", "Section_Station"};
  for (int n = 0; n < 10; ++n) Place(kinds[n % 5], {5.f + 120.f * n, -1});
  GameObject* rig = Place("LabRig", {10, 0.6f});
  GameObject* trailer = Place("LabTrailer", rig->Find("Coupler")->transform().position().xy());
  trailer->GetComponent<HingeJoint2D>()->SetConnectedBody(rig->GetComponent<Rigidbody2D>());
  for (int i = 0; i < boxes; ++i) {
    GameObject* b = GameObject::Create("Box" + std::to_string(i));
    b->transform().SetPosition({30.f + 2.f * i, 1.5f});
    b->AddComponent<Rigidbody2D>()->SetMass(10);
    b->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
  }
  for (int i = 0; i < 60; ++i) Engine::Get().Frame(1.0f / 60);
  return rig;
}

// Steps the lab world through the platform layer and then, in turn, the very same b2World bare
// (no contact listener or layer filter, no write-back, no hooks), 25 steps at a time, so both
// see the same bodies, contacts and broad-phase tree.
void BM_LabStepPlatformVsBareBox2D(benchmark::State& state) {
  GameObject* rig = BuildLab();
  bench::StepAgainstBare turns(kStep);
  const double ratio = turns.Run(state);
  // 200 turns of 50 steps: 200 s of driving, the rig is still on the road (it ends at x = 1205).
  std::printf("lab step: platform %.1f us, bare Box2D %.1f us, ratio %.3f (goal <= 1.15); rig at x %.0f\n",
              turns.PlatformMicros(), turns.BareMicros(), ratio, rig->transform().position().x);
}
BENCHMARK(BM_LabStepPlatformVsBareBox2D)->Unit(benchmark::kMillisecond)->Iterations(200);

// Steps of the settled lab road with `boxes` loose boxes resting on it (none of them listens for
// contacts), and the heap allocations each step makes; the goal is none.
void BM_LabStepAllocations(benchmark::State& state) {
  BuildLab(static_cast<int>(state.range(0)));
  PhysicsWorld& platform = *PhysicsWorld::Get();
  for (int i = 0; i < 50; ++i) platform.PhysicsStep(kStep);  // warm: queues at their working size
  long long steps = 0, allocations = 0;
  for (auto _ : state) {
    const long long before = hr::bench::Allocations();
    platform.PhysicsStep(kStep);
    allocations += hr::bench::Allocations() - before;
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_LabStepAllocations)->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(500);

// One section: the spline's outline alone, then the outline given to its chain collider, then
// everything a spline change costs (outline, collider, filled mesh and edge strip).
SplineShape* OneSection() {
  FreshEngine();
  GameObject* s = Place("Section_Plain", {5, -1});
  Engine::Get().Frame(1.0f / 60);
  return s->GetComponent<SplineShape>();
}

void BM_SectionTessellate(benchmark::State& state) {
  SplineShape* shape = OneSection();
  std::vector<Vector2> outline;
  for (auto _ : state) {
    SplineShape::Tessellate(shape->spline, outline);
    benchmark::DoNotOptimize(outline.data());
  }
  state.counters["outline_points"] = static_cast<double>(outline.size());
}
BENCHMARK(BM_SectionTessellate)->Unit(benchmark::kMicrosecond);

void BM_SectionColliderRebuild(benchmark::State& state) {
  SplineShape* shape = OneSection();
  auto* chain = shape->gameObject().GetComponent<ChainCollider2D>();
  std::vector<Vector2> outline;
  b2World& world = PhysicsWorld::Get()->world();
  for (auto _ : state) {
    SplineShape::Tessellate(shape->spline, outline);
    chain->SetPoints(outline, true);
    world.Step(0, 8, 3);  // files the new shapes in the broad phase, as the next step does
  }
}
BENCHMARK(BM_SectionColliderRebuild)->Unit(benchmark::kMicrosecond);

void BM_SectionFullRefresh(benchmark::State& state) {
  SplineShape* shape = OneSection();
  b2World& world = PhysicsWorld::Get()->world();
  for (auto _ : state) {
    shape->Refresh();
    world.Step(0, 8, 3);
  }
}
BENCHMARK(BM_SectionFullRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
