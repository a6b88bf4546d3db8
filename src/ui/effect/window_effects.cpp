/*
 * Connects windows and scripts to UIEffectMgr: calls arrive with a window and go on under its
 * uiName, with script functions wrapped as callbacks. The window code itself gets here through the
 * hooks set at start-up. A flag in the window's dbase keeps its bound effects from being requested
 * again while they count as playing.
 */
#include "ui/effect/window_effects.h"

#include <utility>

#include "config/tables/window_tables.h"
#include "core/log/log.h"
#include "ui/effect/ui_effect_mgr.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_dbase.h"
#include "ui/windows/ui_mgr.h"
#include "ui/windows/window_hooks.h"

namespace vostrel {
namespace {

// Its initializer does the work, during static initialization; nobody reads the value. The lambdas
// ask for the manager only when they are called, so setting the hooks does not touch it.
[[maybe_unused]] const bool kIsHooked = [] {
  WindowHooks& hooks = WindowHooks::Get();
  hooks.initEffects = [] { UIMgr::uiEffectMgr().Init(); };
  hooks.updateEffects = [] { UIMgr::uiEffectMgr().Update(); };
  hooks.playBoundEffects = &PlayBoundEffects;
  hooks.stopEffects = &StopAllEffects;
  hooks.releaseEffects = [](std::string_view uiName) { UIMgr::uiEffectMgr().ReleaseUIEffects(uiName); };
  return true;
}();

}  // namespace

void PlayEffect(UIBehaviour& ui, std::string_view uiName, int effectId, const LuaFunction& startFunc,
                const LuaFunction& stopFunc, float x, float y, bool isBySys) {
  const auto row = UIFxCfgMgr::TryGetById(effectId);
  if (!row) return Log::Warn<UIEffectMgr>("{0}.{1} play effet fail, invalid effect id", ui.uiName(), uiName);
  // Only both zeros select the row's offset: (0, 5) gives the position (0, 5, 0).
  const Vector3 pos = x == 0 && y == 0 ? row->offset : Vector3{x, y, 0};
  UIMgr::uiEffectMgr().PlayUIEffect(ui, uiName, effectId, pos, ui.ScriptCallback<RectTransform*>(startFunc),
                                    ui.ScriptCallback<>(stopFunc), isBySys);
}

void SetEffectAnim(UIBehaviour& ui, std::string_view uiName, int effectId, std::string_view aniName) {
  UIMgr::uiEffectMgr().SetEffectAnim(ui.uiName(), uiName, effectId, aniName);
}

void SetEffectScale(UIBehaviour& ui, std::string_view uiName, int effectId, float x, float y) {
  UIMgr::uiEffectMgr().SetEffectScale(ui.uiName(), uiName, effectId, x, y);
}

void SetEffectRotation(UIBehaviour& ui, std::string_view uiName, int effectId, float x, float y, float z) {
  UIMgr::uiEffectMgr().SetEffectRotation(ui.uiName(), uiName, effectId, x, y, z);
}

void StopEffect(UIBehaviour& ui, std::string_view uiName) { UIMgr::uiEffectMgr().StopEffect(ui.uiName(), uiName); }

void StopEffect(UIBehaviour& ui, std::string_view uiName, int effectId) {
  UIMgr::uiEffectMgr().StopEffect(ui.uiName(), uiName, effectId);
}

void StopAllEffects(UIBehaviour& ui, bool isClearSys) {
  // Cleared even if isClearSys is false and the bound effects go on. The next PlayBoundEffects
  // then asks for them again, which leaves a looping one alone and starts a timed one over.
  ui.dbase().isPlayingBindEffects = false;
  UIMgr::uiEffectMgr().StopEffects(ui.uiName(), isClearSys);
}

void PlayBoundEffects(UIBehaviour& ui) {
  const auto effects = UIMgr::uiEffectMgr().GetUIEffects(ui.uiName());
  // The exchange has to stand last: it sets the flag only for a live window that has bound
  // effects. The first call reads false and goes on, the next reads true and returns.
  if (ui.isDestroyed() || effects.empty() || std::exchange(ui.dbase().isPlayingBindEffects, true)) return;
  for (const UIBoundEffect& effect : effects) PlayEffect(ui, effect.targetName, effect.effectId, {}, {}, 0, 0, true);
}

bool IsPlayingEffect(UIBehaviour& ui, std::string_view uiName, int effectId) {
  return UIMgr::uiEffectMgr().IsPlayingEffect(ui.uiName(), uiName, effectId);
}

}  // namespace vostrel
