/*
 * Times one step of a routine that keeps awaiting a nested one, with a thousand running side by
 * side and each frame counted as a thousand steps.
 */
#include "bench/support/allocations.h"
#include "engine/loop/routine.h"
#include "engine/scene/scene_object.h"
#include "support/frames.h"

namespace vostrel {
namespace {

struct Host : Component {};

Routine OneFrame() { co_await NextFrame{}; }

Routine Forever() {
  while (true) co_await OneFrame();
}

// Each step ends one nested routine and begins another.
void RoutineStep(benchmark::State& state) {
  constexpr int kRoutines = 1000;
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  for (int i = 0; i < kRoutines; ++i) StartRoutine(host, Forever());
  // Gets the routines going before allocations are counted.
  RunFrames(2);
  {
    const AllocationCounter allocations(state);
    while (state.KeepRunningBatch(kRoutines)) RunFrame();
  }
  DestroyNow(host->object());
}
BENCHMARK(RoutineStep);

}  // namespace
}  // namespace vostrel
