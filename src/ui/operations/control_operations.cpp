/*
 * Lets scripts work on a window's controls by the child's name. Each operation looks its control
 * up afresh through CheckComponent, which writes the error line and gives null when the child or
 * the component is missing. A setter then does nothing, and a getter returns a fixed value. No
 * control is remembered between calls, so a child that is replaced under the same name is picked
 * up by the next call.
 */
#include "ui/operations/control_operations.h"

#include "engine/loop/tween.h"
#include "ui/operations/child_lookup.h"
#include "ui/widgets/ui_button.h"
#include "ui/widgets/ui_controls.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/ui_tips.h"

namespace vostrel {
namespace {

// A plain function over the base type, so that its address can serve as the setter argument of
// Tween::To.
void SetSliderValue(Slider& slider, float value) { slider.SetValue(value); }

}  // namespace

void UIToggle_SetOn(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isOn, bool sendCallback) {
  if (auto* toggle = CheckComponent<UIToggle>(ui, uiName, funName)) toggle->SetIsOn(isOn, sendCallback);
}

void UIToggle_SetCallback(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, LuaFunction callback) {
  // The function is moved into the toggle. Without a toggle it is simply released on return.
  if (auto* toggle = CheckComponent<UIToggle>(ui, uiName, funName)) toggle->SetLuaCallback(ui, std::move(callback));
}

bool UIToggle_IsOn(UIBehaviour& ui, std::string_view uiName) {
  const auto* toggle = CheckComponent<UIToggle>(ui, uiName, "UIToggle_SetCallback");
  // A missing toggle reads as off, and only the error line tells the two apart.
  return toggle && toggle->isOn();
}

void UIToggle_SetGroup(UIBehaviour& ui, std::string_view uiName, std::string_view groupName) {
  auto* group = CheckComponent<UIToggleGroup>(ui, groupName, "UIToggleGroup_SetToggle");
  // Without the group the toggle is not even looked up. It keeps the group it had, and one error
  // line is written, not two.
  if (!group) return;
  if (auto* toggle = CheckComponent<UIToggle>(ui, uiName, "UIToggleGroup_SetToggle")) toggle->SetGroup(group);
}

void UIToggleGroup_SetCallback(UIBehaviour& ui, std::string_view uiName, LuaFunction callback, bool isOrgName) {
  if (auto* group = CheckComponent<UIToggleGroup>(ui, uiName, "UIToggle_SetCallback"))
    group->SetLuaCallback(ui, std::move(callback), isOrgName);
}

void Button_SetInteractbale(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool val) {
  if (auto* button = CheckComponent<UIButton>(ui, uiName, funName)) button->SetInteractable(val);
}

void SetInteractbale(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool val) {
  // Asks for the base type, so any control derived from Selectable will do, where
  // Button_SetInteractbale insists on a UIButton.
  if (auto* control = CheckComponent<Selectable>(ui, uiName, funName)) control->SetInteractable(val);
}

void UISlider_SetVal(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float val) {
  if (auto* slider = CheckComponent<UISlider>(ui, uiName, funName)) slider->SetValue(val);
}

float UISlider_GetVal(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  const auto* slider = CheckComponent<UISlider>(ui, uiName, funName);
  // The -1 stands for a missing slider. A slider whose range takes in -1 can return the same
  // number.
  return slider ? slider->value() : -1;
}

void UISlider_OnValChange(UIBehaviour& ui, std::string_view uiName, LuaFunction func) {
  if (auto* slider = CheckComponent<UISlider>(ui, uiName, "UISlider_OnChange"))
    slider->SetLuaCallback(ui, std::move(func));
}

int Slider_AutoSetVal(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float from, float to, float time,
                      LuaFunction func) {
  // Held as the base type, which is what both accessors given to the tween work on.
  Slider* slider = CheckComponent<UISlider>(ui, uiName, funName);
  // An id of 0 means that no tween was started, here and after the callback below.
  if (!slider) return 0;
  // Tween::To is given no start value, so the slider has to stand at `from` before the tween is
  // made. With `from` 0.2, `to` 0.8 and `time` 1, it jumps to 0.2 and then runs up to 0.8.
  slider->SetValue(from);
  // The slider's callback may have destroyed the window.
  if (ui.isDestroyed()) return 0;
  const Tween tween = Tween::To<&Slider::value, &SetSliderValue>(slider, to, time);
  // `func` is the completion callback only. The steps on the way go through SetSliderValue, like
  // any other change of the slider.
  return tween.OnComplete(ui.ScriptCallback<>(std::move(func))).id();
}

void Input_SetText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text) {
  if (auto* input = CheckComponent<UIInputField>(ui, uiName, funName)) input->SetText(text);
}

std::string Input_GetText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  const auto* input = CheckComponent<UIInputField>(ui, uiName, funName);
  // An empty field and a missing one both give the empty text.
  return input ? input->text() : std::string();
}

void Input_SetPlaceholderText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text) {
  const auto* input = CheckComponent<UIInputField>(ui, uiName, funName);
  if (!input) return;
  // The placeholder may be absent or of another type. The cast gives null in both cases, and the
  // text is then dropped without an error line.
  if (auto* placeholder = dynamic_cast<UIText*>(input->placeholder())) placeholder->SetText(text);
}

void Input_SetLimit(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int val) {
  if (auto* input = CheckComponent<UIInputField>(ui, uiName, funName)) input->SetCharacterLimit(val);
}

int Input_GetLimit(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  const auto* input = CheckComponent<UIInputField>(ui, uiName, funName);
  // A missing field gives 0, so the number alone does not show that the field exists.
  return input ? input->characterLimit() : 0;
}

void Input_SetValChangeHandle(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, LuaFunction callback) {
  if (auto* input = CheckComponent<UIInputField>(ui, uiName, funName))
    input->SetValChangeHandle(ui, std::move(callback));
}

void DropDown_AddOption(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view option) {
  // The option gets a string of its own, so the caller's text need not outlive the call.
  if (auto* dropdown = CheckComponent<UIDropdown>(ui, uiName, funName)) dropdown->AddOption(std::string(option));
}

void DropDown_Clear(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  if (auto* dropdown = CheckComponent<UIDropdown>(ui, uiName, funName)) dropdown->ClearOptions();
}

void DropDown_SetValue(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int value, bool sendCallback) {
  if (auto* dropdown = CheckComponent<UIDropdown>(ui, uiName, funName)) dropdown->SetValue(value, sendCallback);
}

void DropDown_RefreshShownValue(UIBehaviour& ui, std::string_view uiName) {
  if (auto* dropdown = CheckComponent<UIDropdown>(ui, uiName, "DropDown_SetValue")) dropdown->RefreshShownValue();
}

void DropDown_OnValueChange(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, LuaFunction callback) {
  if (auto* dropdown = CheckComponent<UIDropdown>(ui, uiName, funName))
    dropdown->SetLuaCallback(ui, std::move(callback));
}

void Toast_ShowErrorTips(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int tipId,
                         std::string_view content, int priority, int weight) {
  auto* tips = CheckComponent<UIErrorTips>(ui, uiName, funName);
  if (!tips) return;
  // The window is set on every call, and before the tip is added, so that AddTip already finds it
  // in place.
  tips->SetUI(&ui);
  tips->AddTip(tipId, content, priority, weight);
}

}  // namespace vostrel
