// A frame of 1,000 entities that walk to and fro, without drawing: first with no UI, then with a health bar over each.

#include "bench/support/allocations.h"
#include "bench/support/health_bars.h"
#include "support/action_xml.h"
#include "support/frames.h"
#include "support/test_world.h"
#include "world/move/entity_mover.h"

namespace vostrel {
namespace {

// Walks one stride and, from the callback, calls itself with the stride reversed, so the entity
// never stops. Each turn also switches the hit points between 50 and 100, which gives a health bar
// something to show. The callback keeps the bare pointer, so the entity must outlive its move.
void Pace(Entity* entity, float stride) {
  entity->dbase().SetHp(stride > 0 ? 50 : 100);
  entity->mover()->MoveTo(MoveSysIds::MoveForward, entity->actor()->position() + Vector3::kRight * stride,
                          [=](int, bool) { Pace(entity, -stride); });
}

void WalkingFrame(benchmark::State& state, bool hasBars) {
  static const TestWorld world(HealthBarFiles());
  // True only before the first frame of the process, so a later run does not add the action sets
  // twice.
  if (Time::frameCount() == 0) {
    TestWorld::AddActionSets(
        ActionSetXml("Move", ActionXml("ActionAnimation", {{"name", "string", "move"}, {"is_loop", "bool", "true"}},
                                       "stop_when_cancel='true'")));
  }
  if (hasBars) StartHealthBars(world.package);
  for (int i = 0; i < 1000; ++i) {
    // Strides run from 1 to nearly 2, so the entities do not all turn in the same frame: number 45
    // walks 1.5.
    Pace(&TestWorld::AddHero({0, 0, static_cast<float>(i) / 20}), 1 + static_cast<float>(i % 30) / 30);
  }
  RunSeconds(10);
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) RunFrame();
  }
  EntityMgr::Instance().Clear();
}
// This one must run first, because nothing here takes the UI down again once the other has started
// it.
BENCHMARK_CAPTURE(WalkingFrame, NoUI, false)->Iterations(600);
BENCHMARK_CAPTURE(WalkingFrame, HealthBars, true)->Iterations(600);

}  // namespace
}  // namespace vostrel
