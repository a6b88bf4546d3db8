/*
 * Turns the pointer events of one child into calls on its window, for the kinds that are set
 * there. SetEventUI has to come first, since it stores the window and looks up the button and the
 * surrounding drag handler that the other methods use. Long presses go by the clock: OnPointerDown
 * notes the start, OnUpdate raises the long press while the pointer is still down, and OnPointerUp
 * raises its end. Drag events reach the surrounding handler before the window hears of them.
 */
#include "ui/events/ui_event_listener.h"

#include "core/log/log.h"
#include "engine/canvas/graphic.h"
#include "engine/loop/time.h"
#include "ui/gestures/pointer_gestures.h"
#include "ui/widgets/ui_button.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIEventListener> kRegistration{"UIEventListener"};

}  // namespace

void UIEventListener::SetEventUI(UIEventBase& eventWnd) {
  _eventUI = &eventWnd;
  if (auto* graphic = object()->GetComponent<Graphic>()) {
    graphic->SetRaycastTarget(true);
  } else {
    Log::Err<UIEventListener>("the gameObject [{0}] missing component:Graphic, can not register UI event", name());
  }
  // The search stops at the window's root, so `_eventUI` must be set before it. The result is
  // kept, so a child moved under another scroll view needs SetEventUI again.
  _dragHandler = _FindDragHandler();
  if (!_button) _button = object()->GetComponent<UIButton>();
}

void UIEventListener::OnPointerClick(const PointerEvent& event) {
  // Each click starts the next interval, so three quick clicks in a row raise onDoubleClick twice.
  const double interval = event.clickTime - std::exchange(_lastClickTime, event.clickTime);
  // Neither the set kinds nor the window's click lock hold this back. The call goes through a
  // copy, so a handler may assign onDoubleClick while it runs.
  if (const auto call = onDoubleClick; IsDoubleClick(interval)) call(*object());
  if (_eventUI && !_eventUI->IsRespondClickEvents()) return;
  const auto urlOf = onClickUrl;
  const std::string url = _IsValid(UIEventType::OnUrl) ? urlOf(*object()) : "";
  // An address replaces the click, so OnUIClick is not raised as well. The window is tested again
  // because urlOf may have ended it.
  if (!url.empty() && _eventUI) {
    _eventUI->OnUIUrl(*object(), url, event);
  } else if (_IsValid(UIEventType::OnClick)) {
    _eventUI->OnUIClick(*object(), event);
  }
}

void UIEventListener::OnPointerEnter(const PointerEvent&) {
  if (_IsValid(UIEventType::OnHover)) _eventUI->OnUIHover(*object(), true);
}

void UIEventListener::OnPointerExit(const PointerEvent&) {
  if (_IsValid(UIEventType::OnHover)) _eventUI->OnUIHover(*object(), false);
}

bool UIEventListener::_IsHeldLong() const { return IsLongPress(Time::unscaledTime() - _pressTime); }

void UIEventListener::OnPointerDown(const PointerEvent& event) {
  if (_IsValid(UIEventType::OnLongPress)) {
    _pressed = true;
    _pressPos = event.position;
    _pressTime = Time::unscaledTime();
  }
  if (_IsValid(UIEventType::OnPress)) _eventUI->OnUIPress(*object(), event, true, true);
}

void UIEventListener::OnUpdate() {
  if (!_pressed || !_IsHeldLong()) return;
  // Cleared before the call, so that one press raises at most one long press.
  _pressed = false;
  if (_eventUI) _eventUI->OnUILongPress(*object(), _pressPos, true);
}

void UIEventListener::OnPointerUp(const PointerEvent& event) {
  _pressed = false;
  // `_pressTime` outlasts `_pressed`, so the end can be told although OnUpdate has already cleared
  // the flag.
  if (_IsValid(UIEventType::OnLongPress) && _IsHeldLong()) _eventUI->OnUILongPress(*object(), _pressPos, false);
  if (_IsValid(UIEventType::OnPress)) _eventUI->OnUIPress(*object(), event, false, true);
}

void UIEventListener::OnPotentialDrag(const PointerEvent& event) {
  if (_dragHandler) _dragHandler->OnPotentialDrag(event);
}

void UIEventListener::OnBeginDrag(const PointerEvent& event) {
  if (_dragHandler) _dragHandler->OnBeginDrag(event);
  if (_IsValid(UIEventType::OnBeginDrag)) _eventUI->OnUIBeginDrag(*object());
}

void UIEventListener::OnDrag(const PointerEvent& event) {
  // Stamped on every move, even when the window does not take OnDrag.
  if (_eventUI) _eventUI->SetLastDragTime(Time::unscaledTime());
  if (_dragHandler) _dragHandler->OnDrag(event);
  if (_IsValid(UIEventType::OnDrag)) _eventUI->OnUIDrag(*object());
}

void UIEventListener::OnEndDrag(const PointerEvent& event) {
  if (_dragHandler) _dragHandler->OnEndDrag(event);
  if (_IsValid(UIEventType::OnEndDrag)) _eventUI->OnUIEndDrag(*object());
}

}  // namespace vostrel
