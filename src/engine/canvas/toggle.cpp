/*
 * Keeps a switch's state, its check mark and its group in step. Clicks and the group's rules both
 * go through `SetIsOn`, which settles the toggle's own state, then the others in the group, then
 * the callbacks. Enabling joins the group's list and disabling leaves it.
 */
#include "engine/canvas/toggle.h"

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<Toggle, ToggleGroup> kRegistration{"Toggle", "ToggleGroup"};

constexpr float kCheckMarkFadeSeconds = 0.1f;

}  // namespace

void Toggle::SetIsOn(bool isOn, bool notify) {
  if (_isOn == isOn) return;
  const bool isGrouped = isActiveAndEnabled() && _group && _group->isActiveAndEnabled();
  if (isGrouped && !isOn && !_group->allowsSwitchOff() && !_group->HasOtherOn(*this)) return;
  // Must precede `SwitchOthersOff`: the others may go off only because `HasOtherOn` already finds
  // this one on.
  _isOn = isOn;
  ShowCheckMark(kCheckMarkFadeSeconds);

  // Callbacks may destroy this toggle or switch it again. `self` is tested before `_isOn` is read,
  // and news of a state that no longer holds is dropped.
  const Weak<Toggle> self(this);
  const auto isCurrent = [&] { return self && _isOn == isOn; };
  if (isGrouped && isOn) _group->SwitchOthersOff(*this, notify);
  if (notify && isCurrent()) OnValueChanged(isOn);
  if (notify && isCurrent() && _group) _group->OnToggleChanged(*this, isOn);
}

ToggleGroup* Toggle::group() const { return _group.get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  LeaveGroup();
  _group = group;
  if (isActiveAndEnabled()) JoinGroup();
}

// Relies on `LeaveGroup` having run, as it does not look for an earlier entry. A toggle that joins
// while on wins over those already there.
void Toggle::JoinGroup() {
  if (!_group) return;
  _group->_toggles.emplace_back(this);
  if (_isOn) _group->SwitchOthersOff(*this, true);
}

void Toggle::LeaveGroup() {
  if (!_group) return;
  std::erase_if(_group->_toggles, [this](const Weak<Toggle>& toggle) { return toggle.get() == this || !toggle; });
}

void Toggle::SetCheckMark(Graphic* graphic) {
  _checkMark = graphic;
  ShowCheckMark(0);
}

void Toggle::ShowCheckMark(float seconds) {
  if (_checkMark) _checkMark->FadeTint({1, 1, 1, _isOn ? 1.0f : 0.0f}, seconds);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
  if (Answers(event)) SetIsOn(!_isOn);
}

void Toggle::Fields(FieldList& fields) {
  Selectable::Fields(fields);
  fields("isOn", _isOn);
  fields("checkMark", _checkMark);
  fields("group", _group);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheckMark(0);
  JoinGroup();
}

void Toggle::OnDisable() {
  LeaveGroup();
  Selectable::OnDisable();
}

bool ToggleGroup::HasOtherOn(const Toggle& toggle) const {
  return std::ranges::any_of(
      _toggles, [&](const Weak<Toggle>& other) { return other && other.get() != &toggle && other->isOn(); });
}

void ToggleGroup::SwitchOthersOff(const Toggle& toggle, bool notify) {
  // Walks a copy, since callbacks run by `SetIsOn` may change `_toggles`.
  for (const Weak<Toggle>& other : std::vector(_toggles)) {
    if (other && other.get() != &toggle) other->SetIsOn(false, notify);
  }
}

void ToggleGroup::Fields(FieldList& fields) { fields("allowsSwitchOff", _allowsSwitchOff); }

}  // namespace vostrel
