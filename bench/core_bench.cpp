#include <memory>

#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "core/pools/obj_pool.h"
#include "core/time/time_ticker.h"
#include "core/time/timer_heap.h"

namespace vostrel {
namespace {

struct Record : IReusableObj, Tracked {
  void OnReuse() override { values[0] = 0; }
  int values[32] = {};
};

template <class Step>
void MeasureWarm(benchmark::State& state, Step step) {
  step();
  AllocationCounter allocations(state);
  for (auto _ : state) step();
}

void NewAndDelete(benchmark::State& state) {
  MeasureWarm(state, [] {
    auto record = std::make_unique<Record>();
    benchmark::DoNotOptimize(Weak<Record>(record.get()));
  });
}
BENCHMARK(NewAndDelete);

void PoolRoundTrip(benchmark::State& state) {
  MeasureWarm(state, [] {
    auto* record = ObjPool::Get<Record>();
    benchmark::DoNotOptimize(Weak<Record>(record));
    ObjPool::Reuse(record);
  });
}
BENCHMARK(PoolRoundTrip);

void ThreadSafePoolRoundTrip(benchmark::State& state) {
  MeasureWarm(state, [] { ObjPool::ReuseSafety(ObjPool::GetSafety<Record>()); });
}
BENCHMARK(ThreadSafePoolRoundTrip);

/// Beside as many waiting timers as the argument says.
void TimerAddAndFire(benchmark::State& state) {
  struct Clock : ITimeTicker, Tracked {
    int64_t NowTick() const override { return now; }
    void OnTimer(int a, int b) { sum += a + b; }
    int64_t now = 0;
    int64_t sum = 0;
  } clock;
  TimerHeap heap(clock);
  for (int i = 0; i < state.range(); ++i) heap.AddDelayTimer(1'000'000 + i, 0, nullptr);
  MeasureWarm(state, [&] {
    heap.AddDelayTimer(0, 0, {&clock, &Clock::OnTimer}, 1, 2);
    ++clock.now;
    heap.Update();
  });
  benchmark::DoNotOptimize(clock.sum);
}
BENCHMARK(TimerAddAndFire)->Arg(0)->Arg(1000);

/// The time is for adding a timer due after all the others and removing it, beside as many waiting timers as the
/// argument says. A fixed count, because a removed timer keeps its place until it is due.
void TimerRemoval(benchmark::State& state) {
  struct Clock : ITimeTicker {
    int64_t NowTick() const override { return 0; }
  } clock;
  TimerHeap heap(clock);
  for (int i = 0; i < state.range(); ++i) heap.AddDelayTimer(1'000'000, 0, nullptr);
  for (auto _ : state) heap.RemoveTimer(heap.AddDelayTimer(2'000'000, 0, nullptr));
}
BENCHMARK(TimerRemoval)->Arg(10)->Arg(10'000)->Iterations(20'000);

}  // namespace
}  // namespace vostrel
