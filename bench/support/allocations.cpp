/*
 * Replaces the global `operator new` and `operator delete` with `malloc` and `free` plus a count
 * for each thread. `AllocationCounter` notes that count when made and reports the growth per
 * iteration when destroyed, so its scope decides what is counted.
 */
#include "bench/support/allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local uint64_t allocations = 0;
}

void* operator new(size_t size) {
  ++allocations;
  // `malloc(0)` may return null, which would be taken here for a failure.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace vostrel {

uint64_t AllocationsSoFar() { return allocations; }

AllocationCounter::AllocationCounter(benchmark::State& state) : _state(state), _before(allocations) {}

AllocationCounter::~AllocationCounter() {
  const auto count = static_cast<double>(allocations - _before);
  _state.counters["allocations"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

}  // namespace vostrel
