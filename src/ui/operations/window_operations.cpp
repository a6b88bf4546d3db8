/*
 * Finds a window's children by name, then plays their clips, switches them on or off, or fits them
 * to the screen. A child that is not found makes a query answer false and leaves a clip or a fit
 * undone. The two full-screen operations share CoveringScale, one measuring against the window's
 * own rect and the other against the UI root. The fits to the root do nothing until UIMgr has a
 * root rect.
 */
#include "ui/operations/window_operations.h"

#include <algorithm>
#include <optional>

#include "config/tables/window_tables.h"
#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "engine/render/clip_player.h"
#include "ui/operations/child_lookup.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

SceneObject* FindForIsActive(UIBehaviour& ui, std::string_view uiName) {
  const Transform* child = FindChildOrLog(ui, uiName, "UIBehaviour[{0}].IsActive error, child ui[{1}] not found!");
  return child ? child->object() : nullptr;
}

/// The scale that gives `size` the width of `area` and at least its height; none for a size of zero.
std::optional<Vector2> CoveringScale(Vector2 size, Vector2 area) {
  // Zero sizes would divide by zero, and a zero area would shrink the child to nothing.
  if (size.x == 0 || size.y == 0 || area.x == 0 || area.y == 0) return std::nullopt;
  // The two axes may differ: 1000x500 in an area of 2000x1500 gives 2 and 3, while in 2000x800 it
  // gives 2 and 2, so the height overshoots.
  return Vector2{area.x / size.x, std::max(area.x / size.x, area.y / size.y)};
}

}  // namespace

void PlayAnim(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view aniName) {
  const Transform* child = CheckChild(ui, uiName, funName);
  if (auto* player = child ? child->object()->GetComponent<ClipPlayer>() : nullptr) {
    player->SetEnabled(true);
    player->Play(aniName);
  }
}

void MakeEffectFullScreen(UIBehaviour& ui, std::string_view uiName, int effectId, float referWidth, float referHeight) {
  const auto row = UIFxCfgMgr::TryGetById(effectId);
  // The reference size plays the child here and the window the area, so the result multiplies the
  // scale of the effect's row.
  const auto scale = CoveringScale({referWidth, referHeight}, ui.rectTransform()->rect().size());
  if (row && scale) SetEffectScale(ui, uiName, effectId, row->scale.x * scale->x, row->scale.y * scale->y);
}

void SetActive(UIBehaviour& ui, std::string_view uiName, bool visible) {
  EngineExt::SetVisible(FindChildOrLog(ui, uiName, "UIBehaviour[{0}].SetActive error, child ui[{1}] not found!"),
                        visible);
}

bool SetActiveSelfInverse(UIBehaviour& ui, std::string_view uiName) {
  SceneObject* child = FindForIsActive(ui, uiName);
  // This flips the child's own flag, so it works under a hidden parent too.
  if (child) child->SetActive(!child->activeSelf());
  return child && child->activeSelf();
}

bool IsActiveSelf(UIBehaviour& ui, std::string_view uiName) {
  const SceneObject* child = FindForIsActive(ui, uiName);
  return child && child->activeSelf();
}

bool IsActive(UIBehaviour& ui, std::string_view uiName) { return IsActiveSelf(ui, uiName) && ui.IsActive(); }

bool IsActiveInHierarchy(UIBehaviour& ui, std::string_view uiName) {
  if (const Transform* child = ui.FindChildUI(uiName)) return child->object()->activeInHierarchy();
  Log::Warn<UIBehaviour>("UIBehaviour[{0}].IsActiveInHierarchy error, child ui[{1}] not found!", ui.uiName(), uiName);
  return false;
}

// The factor applies to the current width, so calls add up: with a root 1.2 times the reference,
// 100 becomes 120, and a second call makes it 144.
void MakeStandardWidth(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  if (!UIMgr::uiRootRect()) return;
  if (auto* child = CheckComponent<RectTransform>(ui, uiName, funName))
    child->SetSizeOnAxis(0, UIMgr::GetRootWidth() / UIDef::UIResolution.x * child->rect().size().x);
}

void MakeFullScreen(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  if (!UIMgr::uiRootRect()) return;
  auto* child = CheckComponent<RectTransform>(ui, uiName, funName);
  if (!child) return;
  // Measured before the anchors move, because the rect depends on them.
  const Vector2 size = child->rect().size();
  const auto scale = CoveringScale(size, UIMgr::GetUIRootSize());
  if (!scale) return;
  child->SetAnchors(EngineExt::VECTOR2_CENTER, EngineExt::VECTOR2_CENTER);
  child->SetPivot(EngineExt::VECTOR2_CENTER);
  child->SetAnchoredPosition({});
  // With both anchors at one point the size delta is the size itself, which restores the measured
  // rect.
  child->SetSizeDelta(size);
  child->SetLocalScale(WithZ(*scale, 1));
}

}  // namespace vostrel
