/*
 * Plays, stops and queries a window's animation groups by passing each request on to the animation
 * manager. Both ways of playing first check that the window is active and the animation is not
 * already running. During static initialisation the functions are also stored in WindowHooks,
 * through which they can be called without naming them.
 */
#include "ui/anim/window_anis.h"

#include <optional>
#include <utility>

#include "ui/anim/ui_ani_mgr.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_mgr.h"
#include "ui/windows/window_hooks.h"

namespace vostrel {
namespace {

bool CanPlayAni(UIBehaviour& ui, std::string_view aniName) { return ui.IsActive() && !IsAniPlaying(ui, aniName); }

// Only prepares the group. The caller gets two delegates bound to it, to be called in order:
// Ready2Play, then Play.
std::optional<WindowHooks::ReadyAni> ReadyGroup(UIBehaviour& ui, std::string_view aniName,
                                                UIAniGroup::FinishCallback onComplete) {
  UIAniGroup* group = UIMgr::uiAniMgr().ReadyPlayUIAni(ui, aniName, std::move(onComplete));
  if (!group) return std::nullopt;
  return WindowHooks::ReadyAni{{group, &UIAniGroup::Ready2Play}, {group, &UIAniGroup::Play}};
}

// The value is of no use; the initialiser runs for its side effect.
[[maybe_unused]] const bool kIsHooked = [] {
  WindowHooks& hooks = WindowHooks::Get();
  hooks.playAni = &PlayAniNative;
  hooks.readyAni = &ReadyGroup;
  hooks.stopAnis = &StopAllAnis;
  hooks.updateAnis = [] { UIMgr::uiAniMgr().Update(); };
  return true;
}();

}  // namespace

void PlayAni(UIBehaviour& ui, std::string_view aniName, const LuaFunction& onComplete,
             const LuaFunction& onRelocateTarget) {
  if (CanPlayAni(ui, aniName)) UIMgr::uiAniMgr().PlayUIAni(ui, aniName, onComplete, onRelocateTarget);
}

bool PlayAniNative(UIBehaviour& ui, std::string_view aniName, UIAniGroup::FinishCallback onComplete) {
  // A refused start returns false and drops `onComplete` without calling it.
  return CanPlayAni(ui, aniName) && UIMgr::uiAniMgr().PlayUIAni(ui, aniName, std::move(onComplete));
}

void StopAni(UIBehaviour& ui, std::string_view aniName) { UIMgr::uiAniMgr().StopUIAni(ui, aniName); }

void StopAllAnis(UIBehaviour& ui) { UIMgr::uiAniMgr().StopUIAni(ui); }

bool IsAniPlaying(UIBehaviour& ui, std::string_view aniName) {
  return UIMgr::uiAniMgr().IsUIAniPlaying(ui.uiName(), aniName);
}

}  // namespace vostrel
