// The cost of one running animation step in a frame, among 100 and among 1,000.

#include <array>

#include "app/services/multi_lang_mgr.h"
#include "bench/support/allocations.h"
#include "config/tables/window_tables.h"
#include "engine/lua/lua_state.h"
#include "script/lua_mgr.h"
#include "support/frames.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "ui/operations/window_operations.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

// The global `UI` table for the windows: `_CreateLuaUI` returns a new empty table, and the other
// two functions do nothing, so the script adds next to no work of its own.
constexpr char kScript[] = R"(
  local function nothing() end
  UI = {_CreateLuaUI = function() return {} end, _OnUILoadEnd = nothing, _UIOpenComplete = nothing})";

/// Endless steps, each on an image of its own. A window plays them all.
constexpr std::array kSteps{
    R"("aniType": "Move", "value2": "{100,50,0}")",  R"("aniType": "Scale", "value2": "{2,2,1}")",
    R"("aniType": "Rotate", "value2": "{0,0,360}")", R"("aniType": "Alpha")",
    R"("aniType": "Color", "value2": "{1,0,0,1}")",
};
// The argument of the benchmark must be a multiple of this, as it is divided by it to get the
// number of windows: 100 steps take 5 windows, and 1,000 take 50.
constexpr int kStepsInWindow = 20;

// Builds the window and its animation group side by side, so that step i targets the child made in
// the same round. The kinds of step repeat after five: Image7 gets `kSteps[2]`, the rotation, and
// each kind occurs four times in a window.
std::map<std::string, std::string> WindowFiles() {
  std::string children;
  std::string steps;
  for (int i = 0; i < kStepsInWindow; ++i) {
    const std::string comma = i > 0 ? "," : "";
    // The quotes are part of the value, since it goes into both JSON texts as a complete string.
    const std::string name = Format("\"Image{0}\"", i);
    children += comma + R"({"rect": {}, "components": [{"type": "Image"}], "name": )" + name + "}";
    steps += comma + R"({"endTime": 1, "loopType": "PingPong", "aniMeth": "OutBack", "target": )" + name + "," +
             kSteps[i % kSteps.size()] + "}";
  }
  return {{"UI.bundle/Stage.json",
           R"({"components": [{"type": "Canvas"}, {"type": "UIBehaviour", "uiClass": "Fx", "rootPath": "Stage"}],
               "children": [)" +
               children + "]}"},
          {"UI.bundle/Fx.json",
           R"({"type": "UIFxData", "animGroups": [{"groupName": "play", "uiAnimSettings": [)" + steps + "]}]}"}};
}

void Start() {
  static const TestPackage package;
  // The benchmark function runs once or more for each argument, but the setup must happen once in
  // the process. The package is static because it is still needed after this call.
  if (UIMgr::isInit()) return;
  Time::UseFixedClock();
  InstallBundles(package, WindowFiles());
  SetRows<UICfgMgr>(package, {{.assetName = "Stage", .assetPath = "UI", .layer = "Normal"}});
  SetRows<UIFxCfgMgr>(package, {});
  package.SetData("Setting/Lang/cfg", "[Default]\nLanguages = English\n[English]\nsuffix = _en\n");
  package.SetData("Setting/Lang/resenmapping", "[UI/UIFx/Stage]\nFx = @ = UI\n");
  MultiLangMgr::Init();
  LuaMgr::Instance().Init();
  // The script needs the Lua state that `Init` has just set up, and must define `UI` before the
  // first window is created.
  LuaMgr::Instance().luaState()->DoString(kScript);
  UIMgr::InitRoot();
  UIMgr::Init();
}

// The whole frame, with the rebuilding of the canvases.
void AnimationStep(benchmark::State& state) {
  Start();
  std::vector<std::string> names;
  for (int i = 0; i < state.range() / kStepsInWindow; ++i) {
    // All the windows come from the one "Stage" asset, so each needs a name of its own to be
    // found, and destroyed, by.
    const std::string& name = names.emplace_back(Format("Stage{0}", i));
    UIMgr::CreateUI("Stage", name);
    UIMgr::ShowUI(name, true, -1, -1);
    if (!PlayAniNative(*UIMgr::GetUI(name), "play", nullptr))
      return state.SkipWithError("The animation does not play.");
  }
  const auto frame = [] {
    RunFrame();
    UIMgr::Update();
  };
  // Runs the animations for a while first, so that the one-time work of the first frames stays out
  // of the count.
  for (int i = 0; i < 100; ++i) frame();
  {
    // One frame counts as `state.range()` iterations, which makes both the time and the
    // allocations those of a single step.
    const AllocationCounter allocations(state);
    while (state.KeepRunningBatch(state.range())) frame();
  }
  // A later run creates windows of the same names again, so these have to go, and one more frame
  // passes after that.
  for (const std::string& name : names) UIMgr::DestroyUI(name);
  frame();
}
BENCHMARK(AnimationStep)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace vostrel
