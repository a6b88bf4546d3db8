#pragma once

// Tweens on a window's children. Each gives its tween's id, or 0 after an error line. `onComplete` may be nil, and gets
// the window's table.

#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/lua_value.h"
#include "ui/base/ui_ani_def.h"

namespace vostrel {

class UIBehaviour;

/// As the ease of a move along one axis: the curve of the child's `UICustomCurve`, or linear when it has none.
inline constexpr int kCustomCurveEase = -1;

int Tween_Move(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float time, float x, float y,
               UIAniLoopType loopType, const LuaFunction& onComplete);
int Tween_MoveX(UIBehaviour& ui, std::string_view uiName, float moveTime, float to, int easyType,
                const LuaFunction& onComplete);
int Tween_MoveY(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float moveTime, float to,
                UIAniLoopType loopType, int easyType, const LuaFunction& onComplete);

/// A graphic with one child or more fades together with them, through an alpha group.
int Tween_AlphaDelay(UIBehaviour& ui, std::string_view uiName, float time, float to, float delayTime,
                     UIAniLoopType loopType);
/// Here it takes two children or more.
int Tween_Alpha(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float time, float from, float to,
                UIAniLoopType loopType);

/// A loop with a count of 0 or less is endless.
int Tween_Scale(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float time, float x, float y,
                UIAniLoopType loopType, Ease easeType, int loopCount, const LuaFunction& onComplete);

/// Counts in a text, rounding up: the number alone, or as the {0} of the text `textId`.
int Tween_Value(UIBehaviour& ui, std::string_view uiName, float from, float to, float time,
                std::optional<std::string> textId, const LuaFunction& onComplete);

/// Stops every tween of the child.
void Tween_Cancel(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);

}  // namespace vostrel
