#pragma once

// The canvas controls, each with one script function. That is called with its window's table first.

#include <string_view>

#include "engine/canvas/dropdown.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text/input_field.h"
#include "engine/canvas/toggle.h"
#include "engine/lua/lua_value.h"

namespace vostrel {

class UIBehaviour;

/// A script's function, and the window for which it is called.
class WindowCallback {
 public:
  void Set(UIBehaviour& ui, LuaFunction function);

  explicit operator bool() const { return static_cast<bool>(_function); }
  UIBehaviour* ui() const;

  /// Does nothing without a function, or once the window is gone.
  template <class... Args>
  void Call(const Args&... args) const;

 private:
  Weak<UIBehaviour> _ui;
  LuaFunction _function;
};

/// Tells its new state. A click sounds only if a script listens to it or to its group.
class UIToggle : public Toggle {
 public:
  void SetLuaCallback(UIBehaviour& ui, LuaFunction func) { _callback.Set(ui, std::move(func)); }
  bool IsRegisteredEvent() const { return static_cast<bool>(_callback); }

  void OnPointerClick(const PointerEvent& event) override;

 private:
  void OnValueChanged(bool isOn) override;

  WindowCallback _callback;
};

/// Tells the name and the new state of each of its toggles that changes.
class UIToggleGroup : public ToggleGroup {
 public:
  /// With `isOrgName` a toggle goes by its object's name, and otherwise by the window's name for it.
  void SetLuaCallback(UIBehaviour& ui, LuaFunction func, bool isOrgName);
  bool IsRegisteredEvent() const { return static_cast<bool>(_callback); }

 private:
  void OnToggleChanged(Toggle& toggle, bool isOn) override;

  WindowCallback _callback;
  bool _isOrgName = true;
};

/// Tells its new value.
class UISlider : public Slider {
 public:
  void SetLuaCallback(UIBehaviour& ui, LuaFunction func) { _callback.Set(ui, std::move(func)); }

 private:
  void OnValueChanged(float value) override;

  WindowCallback _callback;
};

/// Tells whether its new text is empty.
class UIInputField : public InputField {
 public:
  void SetValChangeHandle(UIBehaviour& ui, LuaFunction callback) { _callback.Set(ui, std::move(callback)); }

 private:
  void OnValueChanged() override;

  WindowCallback _callback;
};

/// Tells its new index, and sorts the blocker of its open list with its window.
class UIDropdown : public Dropdown {
 public:
  void SetLuaCallback(UIBehaviour& ui, LuaFunction func) { _callback.Set(ui, std::move(func)); }

 private:
  void OnValueChanged(int value) override;
  void OnBlockerCreated(Canvas& blocker) override;

  WindowCallback _callback;
};

}  // namespace vostrel
