#pragma once

#include <map>
#include <string>

#include "app/services/camera_mgr.h"
#include "config/tables/window_tables.h"
#include "support/frames.h"
#include "support/table_rows.h"
#include "ui/windows/ui_mgr.h"
#include "world/overlay/entity_ui_cache_mgr.h"

namespace vostrel {

/// The templates of both kinds of bar, for a `TestWorld` to pack.
inline std::map<std::string, std::string> HealthBarFiles() {
  const auto bar = [](const std::string& type) {
    return R"({"rect": {"sizeDelta": [64, 10]},
        "components": [{"type": ")" +
           type + R"(", "HealthBar": "Fill"}, {"type": "Image"}],
        "children": [{"name": "Fill", "rect": {"sizeDelta": [60, 6]},
          "components": [{"type": "UIImage", "imageType": "Filled", "fillMethod": "Horizontal"}]}]})";
  };
  return {{"Bars.bundle/HealthBarUI.json", bar("EntityUIHealthBar")},
          {"Bars.bundle/MonsterHealthBarUI.json", bar("MonsterHealthBar")}};
}

/// Starts the UI, so that every fighter made from now on has a bar.
inline void StartHealthBars(const TestPackage& package) {
  SetRows<UICfgMgr>(package, {{"HealthBarUI", "Bars"}, {"MonsterHealthBarUI", "Bars"}});
  SetRows<UIFxCfgMgr>(package, {});
  UIMgr::InitRoot();
  UIMgr::Init();
  EntityUICacheMgr::Init();
  CameraMgr::SetCamaraPos(0, 0, -20);
  RunFrames(5);
}

}  // namespace vostrel
