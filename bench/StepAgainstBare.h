#pragma once
// The platform's physics step against the very same b2World stepped bare (no contact listener
// or layer filter, no write-back, no hooks), turn by turn, so both see the same bodies, contacts
// and broad-phase tree.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace hr::bench {

class StepAgainstBare {
 public:
  static constexpr int kStepsPerTurn = 25;

  explicit StepAgainstBare(float step) : step_(step) {}

  // One turn: kStepsPerTurn platform steps, then as many bare ones.
  void Turn() {
    PhysicsWorld& platform = *PhysicsWorld::Get();
    b2World& own = platform.world();
    const PhysicsSettings& s = platform.settings();
    b2ContactListener* listener = own.GetContactManager().m_contactListener;
    b2ContactFilter* filter = own.GetContactManager().m_contactFilter;
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    for (int i = 0; i < kStepsPerTurn; ++i) platform.PhysicsStep(step_);
    auto t1 = Clock::now();
    own.SetContactListener(nullptr);
    own.SetContactFilter(&plainFilter_);
    auto t2 = Clock::now();
    for (int i = 0; i < kStepsPerTurn; ++i) own.Step(step_, s.velocityIterations, s.positionIterations);
    auto t3 = Clock::now();
    own.SetContactListener(listener);
    own.SetContactFilter(filter);
    platform_.push_back(std::chrono::duration<double>(t1 - t0).count());
    bare_.push_back(std::chrono::duration<double>(t3 - t2).count());
  }

  // Medians per step in microseconds: a busy machine's stalls land in single turns and drop out.
  double PlatformMicros() const { return Median(platform_); }
  double BareMicros() const { return Median(bare_); }

  // Runs one turn per benchmark iteration, then sets the platform_us, bare_us and ratio
  // counters; returns the ratio.
  double Run(benchmark::State& state) {
    for (auto _ : state) Turn();
    const double p = PlatformMicros(), b = BareMicros();
    state.counters["platform_us"] = p;
    state.counters["bare_us"] = b;
    state.counters["ratio"] = p / b;
    return p / b;
  }

 private:
  static double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2] / kStepsPerTurn * 1e6;
  }

  float step_;
  b2ContactFilter plainFilter_;
  std::vector<double> platform_, bare_;
};

}  // namespace hr::bench
