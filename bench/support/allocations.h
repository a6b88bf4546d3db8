#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

namespace vostrel {

/// How often this thread has called `operator new` so far.
uint64_t AllocationsSoFar();

/// Reports, as the counter "allocations", how often each iteration calls `operator new` on this thread.
/// Make one after the warm-up, just before the measured loop.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state);
  ~AllocationCounter();

 private:
  benchmark::State& _state;
  uint64_t _before;
};

}  // namespace vostrel
