/*
 * Declares the calls by which scripts drive a window's scrolling widgets, grouped by widget kind.
 * The functions of a group share no state of their own and cooperate only through the widget on
 * the child. In the recycling list, carousel and paging groups, the update call brings the item
 * names and the callback along, while the mixed list takes them through separate setters.
 * Functions without a `LuaMemberName` parameter report under a fixed name.
 */
#pragma once

// What the scripts do with a window's lists, pages and carousels. Each finds its view on the child `uiName`, and logs
// and does nothing when there is none.

#include <string>
#include <string_view>

#include "engine/lua/lua_value.h"

namespace vostrel {

// Forward declarations are enough, since both types are only taken by reference here.
class LuaFunction;
class UIBehaviour;

// The recycling list. A line index of -1 keeps the position, and -2 is the end.
void UIScrollView_Update(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count,
                         std::string itemCfgName, std::string namePrefix, int lineIndex, const LuaFunction& callback);
void UIScrollView_SetLineIndex(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int lineIndex);
// Swaps the item callback without passing a new count or new names.
void UIScrollView_SetCallback(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                              const LuaFunction& callback);
// The callback is called without arguments.
void UIScrollView_SetValueChangeCallback(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                                         const LuaFunction& callback);
// Also false when the child has no such view.
bool UIScrollView_IsLineTopOfBottom(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int index);

// The reel.
void UIScrollView_BeginMove(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int delayTime,
                            const LuaFunction& checkComplete);
// Makes the window the reel's owner, just as `UIScrollView_BeginMove` does.
void UIScrollView_SetStopMove(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int loopTimes,
                              float addSpeedDownTime);
// Meant for asking repeatedly; false also covers a missing reel.
bool UIScrollView_IsSpeedUpFinish(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);

// The mixed list.
void SetMixScrollViewTemplate(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                              const std::string& templateName, float height, const LuaFunction& refreshFunc);
// Gives a template name for one index only. Height and refresh function are not part of it and
// come from `SetMixScrollViewTemplate`.
void SetMixScrollViewIndexTemplate(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int index,
                                   std::string_view templateName);
void MixScrollView_Update(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count, int lineIndex);

// The carousel.
void EnView_Update(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count, int startIndex,
                   std::string_view itemCfgName, const LuaFunction& callback);
void EnView_Move2Next(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isright);
// The handler receives a text and an int, like an item callback.
void EnView_SetRectHandler(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                           const LuaFunction& callback);
void EnView_BeginMove(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int index, bool isCallBack);

// The scroll rectangle.
void SetScrollRectBarValue(UIBehaviour& ui, std::string_view uiName, float value);
void SetScrollRectEnabled(UIBehaviour& ui, std::string_view uiName, bool enabled);

// The paging view.
void UIPageView_Update(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count, int page,
                       std::string itemCfgName, std::string namePrefix, const LuaFunction& callback);
// The handler receives two ints, while the item callback of `UIPageView_Update` receives a text
// and three.
void UIPageView_SetUpdateRectHandler(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                                     const LuaFunction& handler);
// Takes the strings by value, so a caller that no longer needs them can move them in.
void UIPageView_Preload(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string itemCfgName,
                        std::string namePrefix);
void UIPView_StopMove(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
// True only if the view exists and itself reports the move.
bool UIPView_Move2NextPage(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isRight);

}  // namespace vostrel
