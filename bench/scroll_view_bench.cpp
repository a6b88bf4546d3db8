// A frame of scrolling in a grid of two columns, whose items a script fills: a short list against a very long one.

#include "bench/support/allocations.h"
#include "config/tables/window_tables.h"
#include "engine/lua/lua_state.h"
#include "engine/math/scalar.h"
#include "engine/render/graphics.h"
#include "script/lua_mgr.h"
#include "support/frames.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

// The script updates "List" and the benchmark looks up "List/Content", so these names must stay in
// step with both.
constexpr const char* kBag = R"({"components": [{"type": "Canvas"}, {"type": "UIBehaviour"}],
  "rect": {"sizeDelta": [205, 500]},
  "children": [{"name": "List", "rect": {"sizeDelta": [205, 500]}, "children": [{"name": "Content", "rect": {}}],
    "components": [{"type": "ClipRect"}, {"type": "UIScrollRect", "content": "Content", "horizontal": false},
                   {"type": "UIScrollView", "scrollRect": ".", "content": "Content", "cols": 2}]}]})";

constexpr const char* kCell = R"({"rect": {}, "components": [{"type": "Image"}],
  "children": [{"name": "Icon", "rect": {"sizeDelta": [60, 60]}, "components": [{"type": "Image"}]}]})";

// The window callbacks are empty, and fill only stores the index under the name it is given, so
// that little of the time goes to the script itself.
constexpr const char* kScript = R"(
  local function nothing() end
  UI = {_CreateLuaUI = function(ui) return {ui = ui} end, _OnUILoadEnd = nothing, _UIOpenComplete = nothing}
  local function fill(self, name, index) self[name] = index end
  function Show(ui, count) ui:UIScrollView_Update("List", count, "Cell", -2, fill) end)";

/// Both lists go back and forth over their last 40 lines, a third of a line in each frame.
constexpr float kStretch = 40 * 105;
constexpr float kStep = 35;

struct Bag {
  // Bundles, tables and script come first, since creating and showing the window draws on them.
  Bag() {
    InstallBundles(package, {{"UI.bundle/Bag.json", kBag}, {"UI.bundle/Cell.json", kCell}});
    SetRows<UICfgMgr>(package, {{.assetName = "Bag", .assetPath = "UI", .layer = "Normal"},
                                {.assetName = "Cell", .assetPath = "UI"}});
    SetRows<UIMiscCfgMgr>(package, {});
    SetRows<UIFxCfgMgr>(package, {});
    LuaMgr::Instance().Init();
    LuaMgr::Instance().luaState()->DoString(kScript);
    UIMgr::InitRoot();
    UIMgr::Init();
    UIMgr::CreateUI("Bag", "Bag");
    UIMgr::ShowUI("Bag", true, -1, -1);
  }

  TestPackage package;
};

void ScrollFrame(benchmark::State& state) {
  Time::UseFixedClock();
  // The window is built once and serves both arguments. Each run only calls Show again with its
  // own count.
  static const Bag bag;
  UIBehaviour* ui = UIMgr::GetUI("Bag");
  LuaMgr::Instance().Call("Show", ui, static_cast<int>(state.range(0)));
  RectTransform* content = ui->FindChildUI("List/Content")->rectTransform();
  // Read after Show, because the scrolling is measured back from where that leaves the content.
  const float end = content->anchoredPosition().y;
  float travelled = 0;
  const auto scroll = [&] {
    // Wrapping at twice the stretch keeps the float small however long the run. At 4200 the
    // content is furthest from the end, and at 4235 it is 4165 away and coming back.
    travelled = Repeat(travelled + kStep, 2 * kStretch);
    content->SetAnchoredPosition({0, end - PingPong(travelled, kStretch)});
    RunFrame();
    benchmark::DoNotOptimize(Graphics::Measure());
  };
  // A trip there and back takes 8400 / 35 = 240 frames, so this makes two full trips and a little
  // more before the count begins.
  for (int frame = 0; frame < 500; ++frame) scroll();
  // Shows how many item objects the list holds, to compare between the short and the long one.
  state.counters["objects"] = content->childCount();

  const AllocationCounter allocations(state);
  for (auto _ : state) scroll();
}
BENCHMARK(ScrollFrame)->Arg(100)->Arg(100'000);

}  // namespace
}  // namespace vostrel
