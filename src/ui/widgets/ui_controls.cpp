/*
 * Forwards the value changes of the canvas controls to script functions, each bound to a window. A
 * control overrides its base's change hook and hands the value to its `WindowCallback`, which
 * holds the window weakly and drops the call once that is gone. The toggle also plays a click
 * sound, and the dropdown sorts its blocker with the window.
 */
#include "ui/widgets/ui_controls.h"

#include "app/services/sound_mgr.h"
#include "engine/canvas/canvas.h"
#include "ui/widgets/ui_auto_sorting.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_helper.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIToggle, UIToggleGroup, UISlider, UIInputField, UIDropdown> kRegistration{
    "UIToggle", "UIToggleGroup", "UISlider", "UIInputField", "UIDropdown"};

}  // namespace

void WindowCallback::Set(UIBehaviour& ui, LuaFunction function) {
  _ui = &ui;
  _function = std::move(function);
}

UIBehaviour* WindowCallback::ui() const { return _ui.get(); }

// Defined here and not in the header, so the calls that instantiate it have to stay in this file.
template <class... Args>
void WindowCallback::Call(const Args&... args) const {
  // A copy, since the script may replace its own callback.
  if (_ui) _ui->CallScript(LuaFunction(_function), args...);
}

void UIToggle::OnPointerClick(const PointerEvent& event) {
  if (event.button != PointerButton::Primary) return;
  Toggle::OnPointerClick(event);
  // A toggle without a group, or in a plain one, gives null here and then sounds for its own
  // callback alone.
  const auto* scriptGroup = dynamic_cast<UIToggleGroup*>(group());
  if (IsRegisteredEvent() || (scriptGroup && scriptGroup->IsRegisteredEvent())) {
    SoundMgr::PlaySound(UIDefaultSound::GetSound(UISoundEventType::SoundOnToggeClick), true);
  }
}

void UIToggle::OnValueChanged(bool isOn) { _callback.Call(isOn); }

void UIToggleGroup::SetLuaCallback(UIBehaviour& ui, LuaFunction func, bool isOrgName) {
  _callback.Set(ui, std::move(func));
  _isOrgName = isOrgName;
}

void UIToggleGroup::OnToggleChanged(Toggle& toggle, bool isOn) {
  // A set function does not mean a living window. The window is tested here too, because the name
  // below is asked of it before `Call` makes its own test.
  if (!_callback || !_callback.ui()) return;
  _callback.Call(_isOrgName ? toggle.name() : _callback.ui()->GetChildUIName(*toggle.transform()), isOn);
}

void UISlider::OnValueChanged(float value) { _callback.Call(value); }

void UIInputField::OnValueChanged() { _callback.Call(text().empty()); }

void UIDropdown::OnValueChanged(int value) { _callback.Call(value); }

void UIDropdown::OnBlockerCreated(Canvas& blocker) {
  // A list that sorts itself would otherwise lie under the blocker until a script listens.
  const UIBehaviour* ui = _callback.ui() ? _callback.ui() : UIHelper::GetParentUI(object());
  if (!ui) return;
  blocker.SetSortingLayerName(ui->GetSortingLayer());
  if (const auto* sorting = listTemplate()->object()->GetComponent<UIAutoSorting>()) {
    blocker.SetSortingOrder(sorting->OrderOver(*ui, -1));
  }
}

}  // namespace vostrel
