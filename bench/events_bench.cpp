/*
 * Compares notifying eight subscribers through the event manager with calling eight stored
 * functions in a plain loop, which serves as the baseline.
 */
#include <array>
#include <functional>

#include "bench/support/allocations.h"
#include "events/event_mgr.h"

namespace vostrel {
namespace {

struct Counter : Tracked {
  void OnScore(int score) { total += score; }
  int64_t total = 0;
};

void DeliverToEightFunctions(benchmark::State& state) {
  std::array<Counter, 8> counters;
  std::vector<std::function<void(int)>> functions;
  for (Counter& counter : counters) functions.emplace_back([&counter](int score) { counter.OnScore(score); });
  for (auto _ : state) {
    // Makes the compiler treat the vector as possibly changed, so that it cannot carry what it
    // knows of the functions from one iteration to the next.
    benchmark::DoNotOptimize(functions);
    for (const auto& function : functions) function(1);
  }
}
BENCHMARK(DeliverToEightFunctions);

void DeliverToEightSubscribers(benchmark::State& state) {
  std::array<Counter, 8> counters;
  for (Counter& counter : counters) EventMgr::Register<&Counter::OnScore>(EventId::CS_OnHit, &counter);
  const AllocationCounter allocations(state);
  for (auto _ : state) EventMgr::Notify(EventId::CS_OnHit, 1);
}
BENCHMARK(DeliverToEightSubscribers);

}  // namespace
}  // namespace vostrel
