#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/entity/dbase.h"
#include "ui/base/ui_def.h"

namespace vostrel {

struct UICfg;

/// How a window's mask looks and behaves.
struct UIMaskInfo {
  float alpha = 0;
  bool isThrough = false;
  bool isClose = false;
};

/// A window's data. Its bag holds a flag under the name of each child window that was loaded into it.
struct UIDbase final : Dbase {
  void InitUI(std::shared_ptr<const UICfg> row);
  void OnReuse() override;

  /// The row's mask, if it has one.
  std::optional<UIMaskInfo> maskInfo() const;

  int64_t createTime = 0;
  UIDestroyType destroyType = UIDestroyType::Normal;
  bool isCloseCamera = false;
  /// Null for a child window that is part of its parent's template.
  std::shared_ptr<const UICfg> cfg;
  std::string uiName;
  /// A child window's order above its main window.
  int sortingOrder = 0;
  bool isOpenComplete = false;
  bool isHasMask = false;
  bool isIndependentMask = false;
  bool isDestroying = false;
  bool isPlayingBindEffects = false;
  UIRaycastMode eventType = UIRaycastMode::NotDragging;
};

}  // namespace vostrel
