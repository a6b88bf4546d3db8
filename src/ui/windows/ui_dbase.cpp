/*
 * Fills a window's data from its configuration row and returns it to the defaults for the next
 * use.
 */
#include "ui/windows/ui_dbase.h"

#include "app/services/time_mgr.h"
#include "config/tables/window_tables.h"

namespace vostrel {

void UIDbase::InitUI(std::shared_ptr<const UICfg> row) {
  cfg = std::move(row);
  // The row has been moved into cfg, so from here on it is read through the member.
  createTime = TimeMgr::clientStartup();
  destroyType = static_cast<UIDestroyType>(cfg->destroyType);
  isCloseCamera = cfg->isCloseCamera == 1;
  eventType = static_cast<UIRaycastMode>(cfg->eventType);
}

void UIDbase::OnReuse() {
  Dbase::OnReuse();
  createTime = 0;
  destroyType = UIDestroyType::Normal;
  cfg = nullptr;
  uiName.clear();
  sortingOrder = 0;
  isCloseCamera = isOpenComplete = isHasMask = isIndependentMask = isDestroying = isPlayingBindEffects = false;
  eventType = UIRaycastMode::NotDragging;
}

std::optional<UIMaskInfo> UIDbase::maskInfo() const {
  // A mask needs exactly three numbers: alpha, through, close. For 180, 1, 0 the result is 180
  // times AlphaBase, isThrough true and isClose false.
  if (!cfg || cfg->mask.size() != 3) return std::nullopt;
  return UIMaskInfo{static_cast<float>(cfg->mask[0]) * UIDef::AlphaBase, cfg->mask[1] == 1, cfg->mask[2] == 1};
}

}  // namespace vostrel
