// A frame of 1,000 entities that walk to and fro, without drawing: first with no UI, then with a health bar over each.
// A warm frame should allocate nothing either way.

#include "app/services/camera_mgr.h"
#include "bench/support/allocations.h"
#include "config/tables/window_tables.h"
#include "support/action_xml.h"
#include "support/frames.h"
#include "support/table_rows.h"
#include "support/test_world.h"
#include "ui/ui_mgr.h"
#include "world/move/entity_mover.h"
#include "world/overlay/entity_ui_cache_mgr.h"

namespace vostrel {
namespace {

constexpr const char* kBar = R"({"rect": {"sizeDelta": [64, 10]},
    "components": [{"type": "EntityUIHealthBar", "HealthBar": "Fill"}, {"type": "Image"}],
    "children": [{"name": "Fill", "rect": {"sizeDelta": [60, 6]},
      "components": [{"type": "UIImage", "imageType": "Filled", "fillMethod": "Horizontal"}]}]})";

void Pace(Entity* entity, float stride) {
  entity->dbase().SetHp(stride > 0 ? 50 : 100);
  entity->mover()->MoveTo(MoveSysIds::MoveForward, entity->actor()->position() + Vector3::kRight * stride,
                          [=](int, bool) { Pace(entity, -stride); });
}

void StartUI(const TestPackage& package) {
  SetRows<UICfgMgr>(package, {{"HealthBarUI", "Bars"}});
  SetRows<UIFxCfgMgr>(package, {});
  UIMgr::InitRoot();
  UIMgr::Init();
  EntityUICacheMgr::_CacheUI(EntityUIType::HealthBarUI, "HealthBarUI");
  CameraMgr::SetCamaraPos(0, 0, -20);
  RunFrames(5);
}

void WalkingFrame(benchmark::State& state, bool hasBars) {
  static const TestWorld world(std::map<std::string, std::string>{{"Bars.bundle/HealthBarUI.json", kBar}});
  if (Time::frameCount() == 0) {
    TestWorld::AddActionSets(
        ActionSetXml("Move", ActionXml("ActionAnimation", {{"name", "string", "move"}, {"is_loop", "bool", "true"}},
                                       "stop_when_cancel='true'")));
  }
  if (hasBars) StartUI(world.package);
  for (int i = 0; i < 1000; ++i) {
    Pace(&TestWorld::AddHero({0, 0, static_cast<float>(i) / 20}), 1 + static_cast<float>(i % 30) / 30);
  }
  RunSeconds(10);
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) RunFrame();
  }
  EntityMgr::Instance().Clear();
}
BENCHMARK_CAPTURE(WalkingFrame, no_ui, false)->Iterations(600);
BENCHMARK_CAPTURE(WalkingFrame, health_bars, true)->Iterations(600);

}  // namespace
}  // namespace vostrel
