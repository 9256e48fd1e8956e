#pragma once
// Replaces the global operator new of a benchmark program so it can count heap allocations (the
// goal for a steady frame is none). Include in exactly one .cpp of a program.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

// The replaced global new pairs with free(); g++ cannot see that and warns at inlined deletes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace hr::bench {
inline std::atomic<long long> gAllocations{0};
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }

// One engine frame of `dt` seconds per iteration; sets the allocs_per_frame counter and answers it.
inline double AllocationsPerFrame(benchmark::State& state, float dt) {
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    const long long before = Allocations();
    hr::Engine::Get().Frame(dt);
    allocations += Allocations() - before;
    ++frames;
  }
  const double perFrame = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["allocs_per_frame"] = perFrame;
  return perFrame;
}
}  // namespace hr::bench

void* operator new(std::size_t n) {
  hr::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
