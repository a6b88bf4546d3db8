// Setting a text or a sprite through a cached path, in a window of 10 children and in one of 1,000.

#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "engine/base/format.h"
#include "support/test_bundles.h"
#include "support/table_rows.h"
#include "config/tables/window_tables.h"
#include "ui/operations/image_operations.h"
#include "ui/operations/text_operations.h"
#include "ui/ui_behaviour.h"
#include "ui/ui_mgr.h"

namespace vostrel {
namespace {

/// The last of its children holds the widgets, where a search would take longest.
std::string WindowOf(int childCount) {
  std::string children;
  for (int i = 1; i < childCount; ++i) children += Format(R"({{"name": "Child{0}", "rect": {{}}}},)", i);
  return R"({"rect": {}, "components": [{"type": "Canvas"}, {"type": "UIBehaviour"}], "children": [)" + children + R"(
    {"name": "Last", "rect": {}, "children": [
      {"name": "Text", "components": [{"type": "UIText"}]},
      {"name": "Icon", "components": [{"type": "UIImage", "atlasName": "Icons", "spriteName": "on"}]}]}]})";
}

void Install() {
  static const TestPackage package;
  InstallBundles(package, {{"UI/UIAtlas.bundle/Icons.atlas/on.png", SolidPng(8, 8)},
                           {"UI/UIAtlas.bundle/Icons.atlas/off.png", SolidPng(8, 8)},
                           {"UI/Windows.bundle/Of10.json", WindowOf(10)},
                           {"UI/Windows.bundle/Of1000.json", WindowOf(1000)}});
  UIMgr::InitRoot();
  UIMgr::Init();
}

UIBehaviour& OpenWindow(int64_t childCount) {
  [[maybe_unused]] static const bool kIsInstalled = (Install(), true);
  const std::string name = Format("Of{0}", childCount);
  return *UIMgr::GetUI(name);
}

}  // namespace
}  // namespace vostrel
