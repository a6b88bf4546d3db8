#pragma once

// The effects on a window's children, as the scripts and the window play them. Functions may be nil, and get the
// window's table first.

#include <string_view>

#include "engine/lua/lua_value.h"

namespace vostrel {

class UIBehaviour;

/// (0, 0) stands for the row's offset.
void PlayEffect(UIBehaviour& ui, std::string_view uiName, int effectId, const LuaFunction& startFunc,
                const LuaFunction& stopFunc, float x, float y, bool isBySys);
void SetEffectAnim(UIBehaviour& ui, std::string_view uiName, int effectId, std::string_view aniName);
void SetEffectScale(UIBehaviour& ui, std::string_view uiName, int effectId, float x, float y);
void SetEffectRotation(UIBehaviour& ui, std::string_view uiName, int effectId, float x, float y, float z);
void StopEffect(UIBehaviour& ui, std::string_view uiName);
void StopEffect(UIBehaviour& ui, std::string_view uiName, int effectId);
void StopAllEffects(UIBehaviour& ui, bool isClearSys);
/// The effects that the table binds to the window, unless they are playing: from then on until `StopAllEffects`.
void PlayBoundEffects(UIBehaviour& ui);
bool IsPlayingEffect(UIBehaviour& ui, std::string_view uiName, int effectId);

}  // namespace vostrel
