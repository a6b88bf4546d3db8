// Setting a text and a sprite by path in a large window against a small one, and the memory that windows leave behind.

#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "config/tables/window_tables.h"
#include "core/timer_heap.h"
#include "engine/assets/sprite.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text/game_text.h"
#include "engine/host/device.h"
#include "script/lua_mgr.h"
#include "support/frames.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "ui/operations/child_lookup.h"
#include "ui/ui_mgr.h"

namespace vostrel {
namespace {

constexpr char kScript[] = R"(
  UI = {_UIOpenComplete = function() end, DestroyUI = UIMgr.DestroyUI}
  function UI._CreateLuaUI(ui) return {ui = ui} end
  function UI._OnUILoadEnd(self) self.ui:RegisterEvent(1, "List/Cell0") end
)";

/// Texts and images by turns.
std::string WindowOf(int childCount) {
  std::string cells;
  for (int i = 0; i < childCount; ++i) {
    cells += (i > 0 ? "," : "") + (R"({"name": "Cell)" + std::to_string(i)) + R"(", "rect": {}, "components": [)" +
             (i % 2 == 0 ? R"({"type": "PlainText"})" : R"({"type": "Image", "sprite": {"ref": "icon#sprite"}})") +
             "]}";
  }
  return R"({"components": [{"type": "Canvas"}, {"type": "UIBehaviour"}],
             "children": [{"name": "List", "children": [)" +
         cells + "]}]}";
}

void Start() {
  static const TestPackage package;
  if (UIMgr::isInit()) return;
  Time::UseFixedClock();
  std::map<std::string, std::string> files;
  std::vector<UICfg> rows;
  for (const int childCount : {10, 1000}) {
    const std::string name = Format("Window{0}", childCount);
    files[Format("{0}.bundle/{0}.json", name)] = WindowOf(childCount);
    files[Format("{0}.bundle/icon.png", name)] = SolidPng(8, 8);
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

void Frame() {
  StaticTimerHeap::Update();
  RunFrames();
}

/// Hands `set` one of the last two children of a shown window, all of whose children have been looked up.
template <class Widget>
void SetByPath(benchmark::State& state, int fromEnd, auto set) {
  Start();
  const std::string name = Format("Window{0}", state.range());
  UIMgr::CreateUI(name, name);
  UIMgr::ShowUI(name, true, -1, -1);
  UIBehaviour& ui = *UIMgr::GetUI(name);
  for (int i = 0; i < state.range(); ++i) ui.FindChildUI(Format("List/Cell{0}", i));
  Frame();
  const std::string path = Format("List/Cell{0}", state.range() - fromEnd);
  bool isOdd = false;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) set(*CheckComponent<Widget>(ui, path, "Set"), isOdd = !isOdd);
  }
  UIMgr::DestroyUI(name);
  Frame();
}

void SetText(benchmark::State& state) {
  SetByPath<GameText>(state, 2, [](GameText& text, bool isOdd) { text.SetText(isOdd ? "1200" : "1350"); });
}

void SetSprite(benchmark::State& state) {
  std::shared_ptr<Sprite> icon;
  SetByPath<Image>(state, 1, [&](Image& image, bool isOdd) {
    if (!icon) icon = image.sprite();
    image.SetSprite(isOdd ? nullptr : icon);
  });
}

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

double BytesInUse() {
  LuaMgr::Instance().CollectGarbage();
  const HeapSize heap = Device::nativeHeap();
  return static_cast<double>(heap.reserved - heap.free) +
         1024 * LuaMgr::Instance().Invoke<double>("collectgarbage", "count");
}

void WindowLife(benchmark::State& state) {
  Start();
  for (int i = 0; i < 1000; ++i) Cycle();
  const double before = BytesInUse();
  for (auto _ : state) Cycle();
  state.counters["bytesGrown"] = BytesInUse() - before;
}

BENCHMARK(SetText)->Arg(10)->Arg(1000);
BENCHMARK(SetSprite)->Arg(10)->Arg(1000);
BENCHMARK(WindowLife)->Iterations(10000);

}  // namespace
}  // namespace vostrel
