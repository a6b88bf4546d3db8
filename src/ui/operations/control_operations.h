#pragma once

// A window's operations on its toggles, buttons, sliders, inputs, dropdowns and toasts.

#include <string>
#include <string_view>

#include "engine/lua/lua_value.h"

namespace vostrel {

class UIBehaviour;

void UIToggle_SetOn(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isOn, bool sendCallback);
void UIToggle_SetCallback(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, LuaFunction callback);
bool UIToggle_IsOn(UIBehaviour& ui, std::string_view uiName);
void UIToggle_SetGroup(UIBehaviour& ui, std::string_view uiName, std::string_view groupName);
void UIToggleGroup_SetCallback(UIBehaviour& ui, std::string_view uiName, LuaFunction callback, bool isOrgName);

void Button_SetInteractbale(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool val);
void SetInteractbale(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool val);

void UISlider_SetVal(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float val);
/// -1 on failure.
float UISlider_GetVal(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
void UISlider_OnValChange(UIBehaviour& ui, std::string_view uiName, LuaFunction func);
/// The tween's id, or 0 on failure.
int Slider_AutoSetVal(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float from, float to, float time,
                      LuaFunction func);

void Input_SetText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text);
std::string Input_GetText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
/// Does nothing unless the placeholder is a `UIText`.
void Input_SetPlaceholderText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text);
void Input_SetLimit(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int val);
int Input_GetLimit(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
void Input_SetValChangeHandle(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, LuaFunction callback);

void DropDown_AddOption(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view option);
void DropDown_Clear(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
void DropDown_SetValue(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int value, bool sendCallback);
void DropDown_RefreshShownValue(UIBehaviour& ui, std::string_view uiName);
void DropDown_OnValueChange(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, LuaFunction callback);

void Toast_ShowErrorTips(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int tipId,
                         std::string_view content, int priority, int weight);

}  // namespace vostrel
