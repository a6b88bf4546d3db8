// Getting, showing and recycling an object of ten sprites from a warm pool, against making and destroying one.

#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "engine/assets/template.h"
#include "engine/scene/component_schedule.h"
#include "engine/scene/instancing.h"
#include "res/pools/assets_pool.h"
#include "support/test_bundles.h"

namespace vostrel {
namespace {

// Too long to fit inside a string, so that a copy of either would show as an allocation.
constexpr std::string_view kPath = "Models/Monsters/Forest";
constexpr std::string_view kName = "OrcChieftainWithBanner";

void InstallOrc() {
  static const TestPackage package;
  std::string limbs;
  for (int i = 0; i < 10; ++i) {
    if (i > 0) limbs += ",";
    limbs += R"({"components": [{"type": "SpriteRenderer", "sprite": {"ref": "skin#sprite"}}]})";
  }
  const std::string folder = std::string(kPath) + ".bundle/";
  InstallBundles(package, {{folder + "skin.png", SolidPng(8, 8)},
                           {folder + std::string(kName) + ".json", R"({"children": [)" + limbs + "]}"}});
}

/// What a frame does for components. Without it the scene's waiting lists would only ever grow.
void RunSchedule() {
  ComponentSchedule::RunPendingStarts();
  ComponentSchedule::RunUpdates();
  ComponentSchedule::RunLateUpdates();
  ComponentSchedule::RunDestruction();
}

void UseAndRecycle(GObject* instance) {
  instance->SetParent(nullptr, false);
  instance->SetActive(true);
  RunSchedule();
  instance->Recycle();
}

void GetObject() { UseAndRecycle(AssetsPool::GetObject(kPath, kName)); }

void GetFxWithCallback() {
  AssetsPool::GetFx(
      kPath, kName, [](GObject* instance, int) { UseAndRecycle(instance); }, 1);
}

void MakeAndDestroy() {
  SceneObject* copy = Instantiate(*GObjPool::Instance().GetCachedAsset(kPath, kName)->root());
  copy->SetActive(true);
  RunSchedule();
  DestroyNow(copy);
}

void Instance(benchmark::State& state, void (*cycle)()) {
  InstallOrc();
  GetObject();
  UseAndRecycle(AssetsPool::GetFx(kPath, kName));
  for (int i = 0; i < 100; ++i) cycle();
  const AllocationCounter allocations(state);
  for (auto _ : state) cycle();
}

BENCHMARK_CAPTURE(Instance, PooledObject, GetObject);
BENCHMARK_CAPTURE(Instance, PooledEffectWithCallback, GetFxWithCallback);
BENCHMARK_CAPTURE(Instance, MadeAndDestroyed, MakeAndDestroy);

}  // namespace
}  // namespace vostrel
