// What an idle entity costs a frame in a small crowd and in a large one, and what 200 scene switches leave behind.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/support/allocations.h"
#include "core/log/log.h"
#include "support/frames.h"
#include "support/test_world.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

/// An empty arena.
void ResetWorld() {
  static TestWorld world;
  Logger::SetLogLevel(Loglevels::Warning);
  TestWorld::SwitchScene(TestWorld::kArena);
}

void AddAnimatedCrowd(int count) {
  for (int i = 0; i < count; ++i) {
    const Vector3 place{static_cast<float>(i % 40), 0, static_cast<float>(i) / 40};
    SceneMgr::PlayAnim((i % 2 == 0 ? TestWorld::AddHero(place) : TestWorld::AddMonster(place)).rid(), "idle");
  }
  TestWorld::ShowAll();
}

/// The time is for one entity in one frame.
void IdleEntityFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  ResetWorld();
  AddAnimatedCrowd(count);
  RunSeconds(1);
  const AllocationCounter allocations(state);
  while (state.KeepRunningBatch(count)) RunFrames();
}
BENCHMARK(IdleEntityFrame)->Arg(100)->Arg(1000);

double HeapKilobytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

/// Every scene gets a background and 50 entities with effects.
void SceneSwitch(benchmark::State& state) {
  const auto visitNextScene = [] {
    TestWorld::SwitchScene(SceneMgr::IsInTheHall() ? TestWorld::kArena : TestWorld::kHall);
    SceneMgr::LoadSceneBackGround(TestWorld::kWolf);
    AddAnimatedCrowd(50);
    for (const Entity* entity : EntityMgr::Instance().entityList()) {
      SceneMgr::SwitchEntityAppearance(entity->rid(), TestWorld::kSword);
      SceneMgr::PlayEntityFx(entity->rid(), TestWorld::kAura);
      SceneMgr::PlaySceneFxAtEntityPoint(entity->rid(), TestWorld::kAura);
    }
    RunFrames(5);
  };
  ResetWorld();
  for (int i = 0; i < 20; ++i) visitNextScene();
  const double heapBefore = HeapKilobytes();
  const size_t objectsBefore = SceneObject::count();
  for (auto _ : state) visitNextScene();
  state.counters["kilobytesBefore"] = heapBefore;
  state.counters["kilobytesAfter"] = HeapKilobytes();
  state.counters["objectsGained"] = static_cast<double>(SceneObject::count()) - static_cast<double>(objectsBefore);
}
BENCHMARK(SceneSwitch)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vostrel
