#pragma once

#include <vector>

#include "engine/canvas/selectable.h"

namespace vostrel {

class ToggleGroup;

/// A control that a click switches on and off. Its check mark is a graphic that is seen while it is on.
class Toggle : public Selectable, public ClickHandler {
 public:
  bool isOn() const { return _isOn; }
  /// Switching on switches the others of its group off first. The one toggle of a group that is on stays on, unless
  /// the group allows otherwise.
  void SetIsOn(bool isOn, bool notify = true);

  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  void SetCheckMark(Graphic* graphic);

  void OnPointerClick(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

 protected:
  virtual void OnValueChanged(bool /*isOn*/) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void JoinGroup();
  void LeaveGroup();
  void ShowCheckMark(float seconds);

  bool _isOn = false;
  Weak<Graphic> _checkMark;
  Weak<ToggleGroup> _group;
};

/// Lets at most one of its enabled toggles be on.
class ToggleGroup : public Component {
 public:
  /// Whether the toggle that is on may be switched off.
  bool allowsSwitchOff() const { return _allowsSwitchOff; }
  void SetAllowsSwitchOff(bool allows) { _allowsSwitchOff = allows; }

  void Fields(FieldList& fields) override;

 protected:
  /// Called after the toggle's own `OnValueChanged`.
  virtual void OnToggleChanged(Toggle& /*toggle*/, bool /*isOn*/) {}

 private:
  friend class Toggle;

  bool HasOtherOn(const Toggle& toggle) const;
  void SwitchOthersOff(const Toggle& toggle, bool notify);

  bool _allowsSwitchOff = false;
  std::vector<Weak<Toggle>> _toggles;
};

}  // namespace vostrel
