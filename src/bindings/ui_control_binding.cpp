/*
 * Adds the operations for toggles, buttons, sliders, inputs, drop-downs, guide masks and drag and
 * drop to UIBehaviour. They are free functions bound as methods, so a script calls them on the
 * window. The class is named together with its base, as in the other files that extend it, and
 * their registrations add up to one script class.
 */
#include "engine/lua/lua_binder.h"
#include "ui/operations/control_operations.h"
#include "ui/operations/guide_operations.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  // The quoted names are what scripts call, so their spelling, as in SetInteractbale, has to stay
  // in step with the scripts. DeadResult(-1) belongs to the UISlider_GetVal entry just before it,
  // so a new entry must not be put between the two.
  lua.Class<UIBehaviour, UIBase>("UIBehaviour")
      .Method<&UIToggle_SetOn>("UIToggle_SetOn")
      .Method<&UIToggle_SetCallback>("UIToggle_SetCallback")
      .Method<&UIToggle_IsOn>("UIToggle_IsOn")
      .Method<&UIToggle_SetGroup>("UIToggle_SetGroup")
      .Method<&UIToggleGroup_SetCallback>("UIToggleGroup_SetCallback", true)
      .Method<&Button_SetInteractbale>("Button_SetInteractbale")
      .Method<&SetInteractbale>("SetInteractbale")
      .Method<&UISlider_SetVal>("UISlider_SetVal")
      .Method<&UISlider_GetVal>("UISlider_GetVal")
      .DeadResult(-1)
      .Method<&UISlider_OnValChange>("UISlider_OnValChange")
      .Method<&Slider_AutoSetVal>("Slider_AutoSetVal")
      .Method<&Input_SetText>("Input_SetText")
      .Method<&Input_GetText>("Input_GetText")
      .Method<&Input_SetPlaceholderText>("Input_SetPlaceholderText")
      .Method<&Input_SetLimit>("Input_SetLimit")
      .Method<&Input_GetLimit>("Input_GetLimit")
      .Method<&Input_SetValChangeHandle>("Input_SetValChangeHandle")
      .Method<&DropDown_AddOption>("DropDown_AddOption")
      .Method<&DropDown_Clear>("DropDown_Clear")
      .Method<&DropDown_SetValue>("DropDown_SetValue")
      .Method<&DropDown_RefreshShownValue>("DropDown_RefreshShownValue")
      .Method<&DropDown_OnValueChange>("DropDown_OnValueChange")
      .Method<&Toast_ShowErrorTips>("Toast_ShowErrorTips")
      .Method<&SetGuideMask>("SetGuideMask")
      .Method<&SetGuideMaskRadius>("SetGuideMaskRadius")
      .Method<&SetEventTransferFunc>("SetEventTransferFunc")
      .Method<&SetEventTransferType>("SetEventTransferType")
      .Method<&SetDragDropImgId>("SetDragDropImgId")
      .Method<&SetDragDropRawImgId>("SetDragDropRawImgId")
      .Method<&SetDragDropScale>("SetDragDropScale");
});

}  // namespace
}  // namespace vostrel
