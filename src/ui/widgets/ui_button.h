#pragma once

#include <cstdint>

#include "core/entity/flag_helper.h"
#include "engine/canvas/selectable.h"
#include "ui/gestures/pointer_gestures.h"

namespace vostrel {

class UIEventBase;

/// The button of the windows. It raises the clicks, double clicks, presses and long presses that are registered on it,
/// and while nothing listens to it, it switches itself off and lets pointers through.
class UIButton : public Selectable, public ClickHandler {
 public:
  /// Milliseconds after a click during which no other is taken; 0 or less for none.
  int invalidTime() const { return _invalidTime; }
  void SetInvalidTime(int milliseconds) { _invalidTime = milliseconds; }

  /// Runs at every click, ahead of every gate.
  void AddListener(Action call);
  /// Switches the button and its graphic's raycasts on or off. Once on, it never switches itself off.
  void SetHasEventListener(bool value);
  void AddUIListener(UIEventBase& ui, int evType);
  void RemoveUIListener(int evType);

  /// After a release inside the rectangle, raises the click shortly unless the pointer system delivers one first.
  void Press(const PointerEvent& event);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  bool _Raises(int evType) const { return _eventUI && _events.IsSetFlag(evType); }
  bool _CheckCDTime();
  void _RaiseClick(const PointerEvent& event);
  void _RaiseDoubleClick(const PointerEvent& event);
  void _RaiseLongPress(const PointerEvent& event);

  int _invalidTime = 200;
  Signal<> _onClick;
  bool _isHasEventListener = false;
  Weak<UIEventBase> _eventUI;
  IFlagHelper _events;
  LongPressTimer _longTimer;
  DoubleClickWait _waitTimer;
  PointerTimer _clickCheckTimer;
  int64_t _nextClickTime = 0;
};

/// A button that shrinks while it is pressed. A tween is never cut short: the next begins when it ends.
class UIScaleButton : public UIButton {
 public:
  static constexpr Vector3 DEFAULT_SCALE{0.8f, 0.8f, 1};

  void Fields(FieldList& fields) override;

  Vector3 pressScale = DEFAULT_SCALE;
  /// Seconds to shrink, and to grow back.
  float pressScaleTime = 0.05f;
  float scaleTime = 0.2f;

 protected:
  void OnStateTransition(SelectionState state, bool instant) override;

 private:
  void _StartScale(bool toPressed);

  int _tweenId = 0;
  SelectionState _state = SelectionState::Normal;
};

}  // namespace vostrel
