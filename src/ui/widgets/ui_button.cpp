/*
 * Turns pointer input into calls to plain listeners and to one window, for a button that stays
 * switched off while nothing is registered. A release inside the rectangle starts a short timer,
 * and either the pointer system's own click or that timer reaches `OnPointerClick`, which runs the
 * listeners and then tells single clicks from double ones. Clicks meant for the window must still
 * pass the tests for registration, usability and the cooldown, which both kinds of click share
 * through `_nextClickTime`. The scaling button adds a tween that follows the selection state.
 */
#include "ui/widgets/ui_button.h"

#include "app/services/time_mgr.h"
#include "core/scene/engine_ext.h"
#include "engine/loop/tween.h"
#include "engine/scene/fields.h"
#include "ui/windows/raycast_targets.h"
#include "ui/windows/ui_event_base.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIButton, UIScaleButton> kRegistration{"UIButton", "UIScaleButton"};

}  // namespace

void UIButton::AddListener(Action call) {
  _onClick.Add(std::move(call));
  SetHasEventListener(true);
}

void UIButton::SetHasEventListener(bool value) {
  _isHasEventListener = value;
  SetEnabled(value);
  if (Graphic* graphic = targetGraphic()) graphic->SetRaycastTarget(value);
}

// One window is held at a time: a second one replaces the first, and the flags set so far then
// count for it.
void UIButton::AddUIListener(UIEventBase& ui, int evType) {
  _eventUI = &ui;
  _events.SetFlag(evType);
  SetEnabled(true);
  if (Graphic* graphic = targetGraphic()) {
    graphic->SetRaycastTarget(true);
  } else {
    GUIHelper::MakeRaycastTarget(*object());
  }
}

void UIButton::RemoveUIListener(int evType) {
  _events.RemoveFlag(evType);
  // The window is kept while another event type is still registered.
  if (_events.IsHasAnyFlag()) return;
  _eventUI = nullptr;
  if (!_isHasEventListener) SetHasEventListener(false);
}

void UIButton::OnWake() {
  Selectable::OnWake();
  if (!_isHasEventListener && !_eventUI) SetHasEventListener(false);
}

void UIButton::OnDisable() {
  // A pending timer would otherwise raise a click or a long press on a button that is already
  // disabled.
  _waitTimer.Cancel();
  _clickCheckTimer.Cancel();
  _longTimer.Cancel();
  Selectable::OnDisable();
}

void UIButton::OnPointerDown(const PointerEvent& event) {
  if (event.button != PointerButton::Primary) return;
  Selectable::OnPointerDown(event);
  if (_Raises(UIEventType::OnPress)) _eventUI->OnUIPress(*object(), event, true, true);
  // The script may have hidden the button in answer to the press.
  if (_Raises(UIEventType::OnLongPress) && isActiveAndEnabled()) {
    _longTimer.Begin({this, &UIButton::_RaiseLongPress}, event);
  }
}

void UIButton::OnPointerUp(const PointerEvent& event) {
  if (event.button != PointerButton::Primary) return;
  Selectable::OnPointerUp(event);
  if (_longTimer.End() && _Raises(UIEventType::OnLongPress))
    _eventUI->OnUILongPress(*object(), event.pressPosition, false);
  if (_Raises(UIEventType::OnPress)) _eventUI->OnUIPress(*object(), event, false, true);
  Press(event);
}

void UIButton::Press(const PointerEvent& event) {
  if (!IsUsable() || event.dragging || !event.pressObject) return;
  if (!EngineExt::RectangleContainsScreenPoint(rectTransform(), event.position, UIMgr::scaleFactor())) return;
  // The timer and the pointer system end in the same method, which cancels the timer first, so one
  // release does not run the listeners twice.
  _clickCheckTimer.Start(UIDef::DoubleClickTime, {this, &UIButton::OnPointerClick}, event);
}

void UIButton::OnPointerClick(const PointerEvent& event) {
  // Ahead of the listeners, so that one that throws is not run again.
  _clickCheckTimer.Cancel();
  _onClick();
  // A listener may have closed or hidden the button, and the window then hears nothing of this
  // click.
  if (!isActiveAndEnabled()) return;
  const ClickStep step = _waitTimer.Take(event, _Raises(UIEventType::OnClick), _Raises(UIEventType::OnDoubleClick),
                                         {this, &UIButton::_RaiseClick});
  if (step == ClickStep::Double) {
    _RaiseDoubleClick(event);
  } else if (step == ClickStep::Single && event.clickCount != 2) {
    // A button takes the second press of a series for a double click, and so raises nothing for it when it takes none.
    _RaiseClick(event);
  }
}

void UIButton::_RaiseClick(const PointerEvent& event) {
  if (!_CheckCDTime() || !_Raises(UIEventType::OnClick) || !IsUsable()) return;
  if (_eventUI->IsRespondClickEvents()) _eventUI->OnUIClick(*object(), event);
}

void UIButton::_RaiseDoubleClick(const PointerEvent& event) {
  // The cooldown is tested last because a successful test also starts it; a double click refused
  // for another reason leaves it alone.
  if (!_Raises(UIEventType::OnDoubleClick) || !IsUsable() || !_CheckCDTime()) return;
  if (_eventUI->IsRespondClickEvents()) _eventUI->OnUIDoubleClick(*object(), event);
}

void UIButton::_RaiseLongPress(const PointerEvent& event) {
  if (_Raises(UIEventType::OnLongPress)) _eventUI->OnUILongPress(*object(), event.pressPosition, true);
}

// Tests the cooldown and starts the next one in a single step. With 200, a click at 1000 sets the
// limit to 1200: one at 1199 is refused without moving the limit, one at 1200 passes.
bool UIButton::_CheckCDTime() {
  if (_invalidTime <= 0) return true;
  // The clock that runs on in a pause, or a paused game's resume button would be dead.
  const int64_t now = TimeMgr::realClientStartup();
  if (now < _nextClickTime) return false;
  _nextClickTime = now + _invalidTime;
  return true;
}

void UIButton::Fields(FieldList& fields) {
  Selectable::Fields(fields);
  fields("invalidTime", _invalidTime);
}

void UIScaleButton::OnStateTransition(SelectionState state, bool instant) {
  UIButton::OnStateTransition(state, instant);
  _state = state;
  // A running tween is left alone and the new state is only recorded. After a quick tap the shrink
  // ends, finds the state no longer pressed, and starts the growth itself.
  if (Tween::IsRunning(_tweenId)) return;
  if (state == SelectionState::Normal || state == SelectionState::Pressed) {
    _StartScale(state == SelectionState::Pressed);
  } else {
    transform()->SetLocalScale(Vector3::kOne);
  }
}

void UIScaleButton::_StartScale(bool toPressed) {
  const auto onComplete = [this, toPressed] {
    // Cleared before the next start, which stores its own id here.
    _tweenId = 0;
    if ((_state == SelectionState::Pressed) != toPressed) _StartScale(!toPressed);
  };
  _tweenId = Tween::Scale(transform(), toPressed ? pressScale : Vector3::kOne, toPressed ? pressScaleTime : scaleTime)
                 .OnComplete({this, onComplete})
                 .id();
}

void UIScaleButton::Fields(FieldList& fields) {
  UIButton::Fields(fields);
  fields("pressScale", pressScale);
  fields("pressScaleTime", pressScaleTime);
  fields("scaleTime", scaleTime);
}

}  // namespace vostrel
