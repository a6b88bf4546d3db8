/*
 * Each listener here turns one family of pointer events into calls on the window. SetEventUI binds
 * the window and the button once, while _IsValid is asked anew as events arrive, so a button that
 * stops being interactable silences its child without any unbinding. Drags pass straight through,
 * but clicks and presses may start a timer, whose late answer comes back through _RaiseClick or
 * _RaiseLongPress.
 */
#include "ui/events/ui_event_listeners.h"

#include "engine/scene/fields.h"
#include "ui/widgets/ui_button.h"
#include "ui/windows/raycast_targets.h"
#include "ui/windows/ui_event_base.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIClickEventListener, UIPressEventListener, UIDragEventListener> kRegistration{
    "UIClickEventListener", "UIPressEventListener", "UIDragEventListener"};

}  // namespace

void UIEventListenerBase::SetEventUI(UIEventBase& eventWnd) {
  _eventUI = &eventWnd;
  GUIHelper::MakeRaycastTarget(*object());
  // With a button already held, a further call changes only the window.
  if (_button) return;
  _button = object()->GetComponent<UIButton>();
  if (_button) _button->SetHasEventListener(true);
}

bool UIEventListenerBase::_IsValid(int evType) const {
  return (!_button || _button->interactable()) && _eventUI && IsEventSet(evType);
}

DragBehaviour* UIEventListenerBase::_FindDragHandler() const {
  const Transform* root = _eventUI ? _eventUI->transform() : nullptr;
  // From the root itself the walk would start above the window, never meet `root`, and could
  // return a handler outside the window.
  if (transform() == root) return nullptr;
  for (const Transform* at = transform()->parent(); at && at != root; at = at->parent()) {
    if (auto* handler = at->object()->GetComponent<DragBehaviour>()) return handler;
  }
  return nullptr;
}

void UIClickEventListener::OnPointerClick(const PointerEvent& event) {
  // Turned away before the timer sees them, so a click of another button or one that ends a drag
  // does not disturb a waiting click.
  if (event.button != PointerButton::Primary || event.dragging || !_eventUI || !_eventUI->IsRespondClickEvents())
    return;
  const ClickStep step = _waitTimer.Take(event, _IsValid(UIEventType::OnClick), _IsValid(UIEventType::OnDoubleClick),
                                         {this, &UIClickEventListener::_RaiseClick});
  if (step == ClickStep::Double) {
    // Double is given only where double clicks are taken, so _IsValid has already found the
    // window.
    _eventUI->OnUIDoubleClick(*object(), event);
  } else if (step == ClickStep::Single) {
    _RaiseClick(event);
  }
}

void UIClickEventListener::_RaiseClick(const PointerEvent& event) {
  // Tested again because the timer may call this late, when the window or the button's state has
  // changed, and because Take answers Single even for a child that takes no clicks.
  if (_IsValid(UIEventType::OnClick)) _eventUI->OnUIClick(*object(), event);
}

void UIPressEventListener::OnPointerDown(const PointerEvent& event) {
  // The exchange makes a false flag good for one raised press: that press goes out with false, and
  // the next with true again.
  if (_IsValid(UIEventType::OnPress))
    _eventUI->OnUIPress(*object(), event, true, std::exchange(isCheckPressDown, true));
  // The script may have hidden the child in answer to the press.
  if (_IsValid(UIEventType::OnLongPress) && isActiveAndEnabled()) {
    _longTimer.Begin({this, &UIPressEventListener::_RaiseLongPress}, event);
  }
}

void UIPressEventListener::OnPointerUp(const PointerEvent& event) {
  // End stands first in the test so that the timer is stopped even if OnLongPress has been reset
  // during the press.
  if (_longTimer.End() && _IsValid(UIEventType::OnLongPress))
    _eventUI->OnUILongPress(*object(), event.pressPosition, false);
  if (_IsValid(UIEventType::OnPress)) _eventUI->OnUIPress(*object(), event, false, true);
}

void UIPressEventListener::_RaiseLongPress(const PointerEvent& event) {
  if (_eventUI) _eventUI->OnUILongPress(*object(), event.pressPosition, true);
}

void UIPressEventListener::Fields(FieldList& fields) { fields("isCheckPressDown", isCheckPressDown); }

void UIDragEventListener::OnBeginDrag(const PointerEvent&) {
  if (_IsValid(UIEventType::OnBeginDrag)) _eventUI->OnUIBeginDrag(*object());
}

void UIDragEventListener::OnDrag(const PointerEvent&) {
  if (_IsValid(UIEventType::OnDrag)) _eventUI->OnUIDrag(*object());
}

void UIDragEventListener::OnEndDrag(const PointerEvent&) {
  if (_IsValid(UIEventType::OnEndDrag)) _eventUI->OnUIEndDrag(*object());
}

}  // namespace vostrel
