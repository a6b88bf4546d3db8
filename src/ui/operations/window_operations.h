#pragma once

// Operations that need no particular widget: a window's animations and effects (declared with them), and the
// visibility and fit of its children. Functions may be nil, and get the window's table first.

#include <string_view>

#include "engine/lua/lua_value.h"
#include "ui/anim/window_anis.h"
#include "ui/effect/window_effects.h"

namespace vostrel {

class UIBehaviour;

/// A clip of the child's `ClipPlayer`.
void PlayAnim(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view aniName);
/// Scales an effect that was authored for a window of the reference size to this one.
void MakeEffectFullScreen(UIBehaviour& ui, std::string_view uiName, int effectId, float referWidth, float referHeight);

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
