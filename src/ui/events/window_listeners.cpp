// The components through which a window hears of its children's pointer events, as UIEventBase asks for them.

#include "engine/base/delegate.h"
#include "ui/events/ui_drag_drop_item.h"
#include "ui/events/ui_event_listener.h"
#include "ui/events/ui_event_listeners.h"
#include "ui/widgets/ui_button.h"
#include "ui/windows/ui_event_base.h"
#include "ui/windows/window_hooks.h"

namespace vostrel {
namespace {

bool IsClick(int kind) { return kind == UIEventType::OnClick || kind == UIEventType::OnDoubleClick; }
bool IsPress(int kind) { return kind == UIEventType::OnPress || kind == UIEventType::OnLongPress; }

// Kinds of one family share a component, so OnPress and OnLongPress on a child set two flags on a
// single listener. Kinds without a case, such as OnHover, go to the all-in-one listener. The
// component is added when the child has none.
UIEventListenerBase* ListenerFor(int kind, SceneObject& child) {
  switch (kind) {
    case UIEventType::OnClick:
    case UIEventType::OnDoubleClick:
    case UIEventType::OnUrl:
      return UIEventListenerBase::GetListener<UIClickEventListener>(child);
    case UIEventType::OnPress:
    case UIEventType::OnLongPress:
      return UIEventListenerBase::GetListener<UIPressEventListener>(child);
    case UIEventType::OnBeginDrag:
    case UIEventType::OnDrag:
    case UIEventType::OnEndDrag:
      return UIEventListenerBase::GetListener<UIDragEventListener>(child);
    case UIEventType::OnBeginDragDrop:
    case UIEventType::OnEndDragDrop:
      return UIEventListenerBase::GetListener<UIDragDropItem>(child);
    default:
      return UIEventListener::GetListener(child);
  }
}
void AddListener(UIEventBase& window, int eventType, SceneObject& child) {
  auto* button = child.GetComponent<UIButton>();
  // A button takes its clicks and presses itself. Its other kinds, such as drags, still go to a
  // listener component.
  if (button && (IsClick(eventType) || IsPress(eventType))) return button->AddUIListener(window, eventType);
  UIEventListenerBase* listener = ListenerFor(eventType, child);
  listener->SetEventUI(window);
  listener->SetEvent(eventType);
}

void RemoveListener(int eventType, SceneObject& child) {
  auto* button = child.GetComponent<UIButton>();
  if (button && IsClick(eventType) && button->transition() != Transition::None) {
    button->RemoveUIListener(eventType);
  } else {
    ListenerFor(eventType, child)->ResetEvent(eventType);
  }
}

/// Read before the window's scripts run, so that an item they destroy reads as no drag.
Delegate<bool()> DragDropState(SceneObject& child) {
  // The delegate is bound to the method and does not hold its answer, so each call sees the state
  // of that moment. A child that is no drag source gives a null delegate.
  UIDragDropItem* item = child.GetComponent<UIDragDropItem>();
  return item ? Delegate<bool()>(item, &UIDragDropItem::isDragging) : nullptr;
}

// Unlike ListenerFor, this adds no component, so it leaves a child without a drag item untouched.
void CancelDragDrop(SceneObject& child) {
  if (auto* item = child.GetComponent<UIDragDropItem>()) item->Cancel();
}

// The initialiser is there for its side effect: during static initialisation it hands the
// functions above to WindowHooks, so that the caller need not know the listener types. The bool
// itself is not read. If a linker drops this object file from a static library, these assignments
// do not run.
[[maybe_unused]] const bool kIsHooked = [] {
  WindowHooks& hooks = WindowHooks::Get();
  hooks.addListener = &AddListener;
  hooks.removeListener = &RemoveListener;
  hooks.dragDropState = &DragDropState;
  hooks.cancelDragDrop = &CancelDragDrop;
  return true;
}();

}  // namespace
}  // namespace vostrel
