#pragma once

// What scripts do to the texts and countdowns of a window. A colour is a text that `GameUtil::HexToColor` reads, and a
// text id is looked up at the call.

#include <cstdint>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/lua/lua_value.h"

namespace vostrel {

class LuaArgs;
class UIBehaviour;

void Text_SetText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text);
/// With arguments, the id's text is their format.
void Text_SetTextId(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view textId,
                    LuaArgs args);
void Text_SetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view hex);
void Text_ResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
void Text_SetTextAndColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text,
                          std::string_view color);
void Text_SetTextAndColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float number,
                          std::string_view color);
void Text_SetTextAndResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text);
void Text_SetTextAndResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float number);
void Text_SetTextIdAndColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view textId,
                            std::string_view color);
void Text_SetTextIdAndResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                                 std::string_view textId);
/// Sets two colours, and leaves the text.
void Text_SetTextAndOutlineColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                                 std::string_view textColor, std::string_view outlineColor);
void Text_SetOutlineColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view color);
void Text_SetOutlineEnabled(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool enabled);
void MeshText_SetText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text);
void MeshText_SetTextId(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view textId);

/// These four add the countdown to a child that has none. `type` is a `CDType`, `endTime` and `moment` are
/// milliseconds, and `lastTime` is seconds from now.
void TextCD_Begin(UIBehaviour& ui, std::string_view uiName, int type, int64_t endTime, std::string_view str);
void TextCD_BeginSomeTime(UIBehaviour& ui, std::string_view uiName, int type, int64_t lastTime,
                          std::string_view format);
void TextCD_OnComplete(UIBehaviour& ui, std::string_view uiName, Action onComplete);
void TextCD_OnMoment(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int64_t moment, Action onMoment);

void TextCD_Stop(UIBehaviour& ui, std::string_view uiName);
void TextCD_Pause(UIBehaviour& ui, std::string_view uiName);
void TextCD_Resume(UIBehaviour& ui, std::string_view uiName);

}  // namespace vostrel
