// Setting a text and a sprite by path in a large window against a small one, and the memory that windows leave behind.

#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "config/tables/window_tables.h"
#include "core/time/timer_heap.h"
#include "engine/host/device.h"
#include "script/lua_mgr.h"
#include "support/frames.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "ui/operations/image_operations.h"
#include "ui/operations/text_operations.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

// `_CreateLuaUI` keeps the window in a Lua table, and `_OnUILoadEnd` registers an event on its
// first cell, so each window also leaves references on the script side that its destruction has to
// release.
constexpr char kScript[] = R"(
  UI = {_UIOpenComplete = function() end, DestroyUI = UIMgr.DestroyUI}
  function UI._CreateLuaUI(ui) return {ui = ui} end
  function UI._OnUILoadEnd(self) self.ui:RegisterEvent(1, "List/Cell0") end
)";

/// Texts and images by turns.
std::string WindowOf(int childCount) {
  std::string cells;
  // Even cells are texts and odd ones images. With an even count the last cell is therefore an
  // image and the one before it a text, which `SetText` and `SetSprite` rely on.
  for (int i = 0; i < childCount; ++i) {
    const char* widget =
        i % 2 == 0 ? R"({"type": "UIText"})" : R"({"type": "UIImage", "atlasName": "Icons", "spriteName": "coin"})";
    cells += Format(R"({0}{{"name": "Cell{1}", "rect": {{}}, "components": [{2}]}})", i > 0 ? "," : "", i, widget);
  }
  return R"({"components": [{"type": "Canvas"}, {"type": "UIBehaviour"}],
             "children": [{"name": "List", "children": [)" +
         cells + "]}]}";
}

void Start() {
  static const TestPackage package;
  // Several benchmarks call this, each more than once, but the managers must be set up a single
  // time.
  if (UIMgr::isInit()) return;
  Time::UseFixedClock();
  std::map<std::string, std::string> files{{"UI/UIAtlas.bundle/Icons.atlas/coin.png", SolidPng(8, 8)},
                                           {"UI/UIAtlas.bundle/Icons.atlas/gem.png", SolidPng(8, 8)}};
  std::vector<UICfg> rows;
  // Each size gets a bundle, an asset and a table row of the same name, so `Window1000` is all
  // that a caller needs to know.
  for (const int childCount : {10, 1000}) {
    const std::string name = Format("Window{0}", childCount);
    files[Format("{0}.bundle/{0}.json", name)] = WindowOf(childCount);
    rows.push_back({.assetName = name, .assetPath = name, .layer = "Normal", .mask = {150, 0, 1}});
  }
  InstallBundles(package, files);
  SetRows<UICfgMgr>(package, rows);
  SetRows<UIFxCfgMgr>(package, {});
  package.SetData("LuaScript/main", kScript);
  LuaMgr::Instance().SetRootPath("LuaScript");
  LuaMgr::Instance().Init();
  LuaMgr::Instance().DoFile("main");
  UIMgr::InitRoot();
  UIMgr::Init();
}

// Timers go first, so that what they set off is already there for the frame that follows.
void Frame() {
  StaticTimerHeap::Update();
  RunFrames();
}

/// Sets two values by turns on one of the last two children of a shown window, all of whose children have been looked
/// up.
void SetByPath(benchmark::State& state, int fromEnd, auto set, const char* first, const char* second) {
  Start();
  const std::string name = Format("Window{0}", state.range());
  UIMgr::CreateUI(name, name);
  UIMgr::ShowUI(name, true, -1, -1);
  UIBehaviour& ui = *UIMgr::GetUI(name);
  for (int i = 0; i < state.range(); ++i) ui.FindChildUI(Format("List/Cell{0}", i));
  Frame();
  // Counts from the end: in a window of 1,000, 2 gives Cell998, a text, and 1 gives Cell999, an
  // image.
  const std::string path = Format("List/Cell{0}", state.range() - fromEnd);
  bool isOdd = false;
  {
    const AllocationCounter allocations(state);
    // The value changes from one call to the next, so a setter cannot skip the work because
    // nothing is new. No frame runs inside the loop: the time is for the setter alone.
    for (auto _ : state) set(ui, {}, path, (isOdd = !isOdd) ? first : second);
  }
  UIMgr::DestroyUI(name);
  Frame();
}

void SetText(benchmark::State& state) { SetByPath(state, 2, &Text_SetText, "1200", "1350"); }
void SetSprite(benchmark::State& state) { SetByPath(state, 1, &Image_SetImage, "coin", "gem"); }

// A whole life of a window, with a frame after each step so that work put off until then is done
// before the next step.
void Cycle() {
  UIMgr::CreateUI("Window10", "");
  Frame();
  UIMgr::ShowUI("Window10", false, -1, -1);
  Frame();
  UIMgr::HideUI("Window10");
  Frame();
  UIMgr::DestroyUI("Window10");
  Frame();
}

// Collects the Lua garbage first, so that only what is still referenced counts.
// `collectgarbage("count")` answers in kilobytes, hence the factor of 1024.
double BytesInUse() {
  LuaMgr::Instance().CollectGarbage();
  const HeapSize heap = Device::nativeHeap();
  return static_cast<double>(heap.reserved - heap.free) +
         1024 * LuaMgr::Instance().Invoke<double>("collectgarbage", "count");
}

void WindowLife(benchmark::State& state) {
  Start();
  // Lets caches and pools grow to their usual size before the first reading, so that later growth
  // points to something that windows leave behind.
  for (int i = 0; i < 1000; ++i) Cycle();
  const double before = BytesInUse();
  for (auto _ : state) Cycle();
  state.counters["kilobytesBefore"] = before / 1024;
  state.counters["kilobytesAfter"] = BytesInUse() / 1024;
}

BENCHMARK(SetText)->Arg(10)->Arg(1000);
BENCHMARK(SetSprite)->Arg(10)->Arg(1000);
// The count is fixed so that the growth can be compared between runs: 100 bytes left by each cycle
// would show as about 977 kilobytes.
BENCHMARK(WindowLife)->Iterations(10000);

}  // namespace
}  // namespace vostrel
