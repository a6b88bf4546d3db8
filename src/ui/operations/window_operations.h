#pragma once

// Operations that need no particular widget: a window's animations, and the effects, visibility and fit of its
// children. Functions may be nil, and get the window's table first.

#include <string_view>

#include "engine/lua/lua_value.h"
#include "ui/anim/ui_ani_group.h"

namespace vostrel {

class UIBehaviour;

/// These two start nothing on an inactive window, or while the animation is playing.
void PlayAni(UIBehaviour& ui, std::string_view aniName, const LuaFunction& onComplete,
             const LuaFunction& onRelocateTarget);
bool PlayAniNative(UIBehaviour& ui, std::string_view aniName, UIAniGroup::FinishCallback onComplete);
void StopAni(UIBehaviour& ui, std::string_view aniName);
void StopAllAnis(UIBehaviour& ui);
bool IsAniPlaying(UIBehaviour& ui, std::string_view aniName);
/// A clip of the child's `ClipPlayer`.
void PlayAnim(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view aniName);

/// (0, 0) stands for the row's offset.
void PlayEffect(UIBehaviour& ui, std::string_view uiName, int effectId, const LuaFunction& startFunc,
                const LuaFunction& stopFunc, float x, float y, bool isBySys);
void SetEffectAnim(UIBehaviour& ui, std::string_view uiName, int effectId, std::string_view aniName);
void SetEffectScale(UIBehaviour& ui, std::string_view uiName, int effectId, float x, float y);
void SetEffectRotation(UIBehaviour& ui, std::string_view uiName, int effectId, float x, float y, float z);
/// Scales an effect that was authored for a window of the reference size to this one.
void MakeEffectFullScreen(UIBehaviour& ui, std::string_view uiName, int effectId, float referWidth, float referHeight);
void StopEffect(UIBehaviour& ui, std::string_view uiName);
void StopEffect(UIBehaviour& ui, std::string_view uiName, int effectId);
void StopAllEffects(UIBehaviour& ui, bool isClearSys);
bool IsPlayingEffect(UIBehaviour& ui, std::string_view uiName, int effectId);

void SetActive(UIBehaviour& ui, std::string_view uiName, bool visible);
/// Gives the new state.
bool SetActiveSelfInverse(UIBehaviour& ui, std::string_view uiName);
bool IsActiveSelf(UIBehaviour& ui, std::string_view uiName);
/// Whether the window is active and the child's own flag is on.
bool IsActive(UIBehaviour& ui, std::string_view uiName);
bool IsActiveInHierarchy(UIBehaviour& ui, std::string_view uiName);

/// Widens the child by as much as the screen is wider than the reference.
void MakeStandardWidth(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
/// Centres the child and scales it to the screen's width, and to at least its height.
void MakeFullScreen(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);

}  // namespace vostrel
