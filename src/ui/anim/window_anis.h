#pragma once

// A window's animation groups, as the scripts and the window manager play them. Functions may be nil, and get the
// window's table first.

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

}  // namespace vostrel
