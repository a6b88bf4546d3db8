/*
 * Turns pointer input on a window's children into events for the subclass. RegisterEvent marks a
 * kind as taken for a child, separately for native code and scripts, and adds the callback to the
 * handler of that kind. The window has one handler per kind, shared by its children. The entry
 * points fill in that handler and pass it through _Trigger to _OnTriggerEvent, so its fields
 * describe the latest event of the kind.
 */
#include "ui/windows/ui_event_base.h"

#include "app/services/time_mgr.h"
#include "engine/base/scope_exit.h"
#include "engine/canvas/pointer_event.h"
#include "engine/loop/time.h"
#include "ui/windows/ui_base.h"
#include "ui/windows/ui_mgr.h"
#include "ui/windows/window_hooks.h"

namespace vostrel {
namespace {

using enum UISoundEventType;

/// On the clock that runs on in a pause, or a paused game's resume button would be dead.
bool PassesDebounce() {
  // One clock for all windows, so a click in one also holds off a click in another.
  static int64_t lastClickTime = 0;
  const int64_t now = TimeMgr::realClientStartup();
  // After a click accepted at 1000, one at 1100 is refused and one at 1101 passes. A refused click
  // does not restart the wait.
  if (now - lastClickTime <= UIEventBase::CLICK_INTERVAL) return false;
  lastClickTime = now;
  return true;
}

}  // namespace

// Not at `OnWillDestroy`: a script that destroys its window in answer to an event may go on reading that event.
UIEventBase::~UIEventBase() {
  for (UIEventHandler*& handler : _eventHandlers) ObjPool::Reuse(handler);
}

// Without the flags, _HasEvents and _HasScriptEvent answer false for each child, while the
// handlers live on until the destructor.
void UIEventBase::OnWillDestroy() { _uiEventTypes.clear(); }

UIEventHandler& UIEventBase::_GetHandler(int eventType) {
  // Keeps the low five bits, so 33 shares the handler of 1. The mask works because kKindCount is a
  // power of two.
  const int kind = eventType & (kKindCount - 1);
  UIEventHandler*& handler = _eventHandlers[kind];
  if (!handler) handler = ObjPool::Get<UIEventHandler>();
  // Every time, since the scripts can write it.
  handler->eventType = kind;
  return *handler;
}

void UIEventBase::RegisterEvent(int eventType, std::string_view uiName, Transform& target, bool isScript,
                                const UIEventHandler::Callback& eventFunc) {
  IFlagHelper& kinds = FindOrAdd(_uiEventTypes, uiName).kinds(isScript);
  // The flag keeps the shared handler at one registration per child, kind and side. A script and
  // native code may both register the same kind.
  if (kinds.IsSetFlag(eventType)) return;
  kinds.SetFlag(eventType);
  _GetHandler(eventType).AddRegistration(isScript, eventFunc);

  WindowHooks::Get().addListener(*this, eventType, *target.object());
}

void UIEventBase::RemoveEvent(int eventType, std::string_view uiName, Transform& target, bool isScript,
                              const UIEventHandler::Callback& eventFunc) {
  ChildEvents* events = FindOrNull(_uiEventTypes, uiName);
  // Removing what was never registered must not take another child's registration off the shared
  // handler.
  if (!events || !events->kinds(isScript).IsSetFlag(eventType)) return;
  events->kinds(isScript).RemoveFlag(eventType);
  _GetHandler(eventType).RemoveRegistration(isScript, eventFunc);

  WindowHooks::Get().removeListener(eventType, *target.object());
}

bool UIEventBase::_HasScriptEvent(std::string_view uiName, int eventType) const {
  const ChildEvents* events = FindOrNull(_uiEventTypes, uiName);
  return events && events->script.IsSetFlag(eventType);
}

bool UIEventBase::_HasEvents(std::string_view uiName) const {
  const ChildEvents* events = FindOrNull(_uiEventTypes, uiName);
  return events && (events->script.IsHasAnyFlag() || events->native.IsHasAnyFlag());
}

void UIEventBase::_RemoveUIEvents(std::string_view uiName) {
  const auto found = _uiEventTypes.find(uiName);
  if (found == _uiEventTypes.end()) return;
  for (int kind = 0; kind < kKindCount; ++kind) {
    for (const bool isScript : {false, true}) {
      // Just flags are stored per child, not callbacks, so there is none to pass. A child with a
      // script click and a native press causes two removals.
      if (found->second.kinds(isScript).IsSetFlag(kind)) _GetHandler(kind).RemoveRegistration(isScript, nullptr);
    }
  }
  _uiEventTypes.erase(found);
}

bool UIEventBase::IsRespondClickEvents() const {
  const double now = Time::unscaledTime();
  // After a drag at 10.0 seconds, a click at 10.3 is refused and one at 10.5 is taken; the
  // tolerance absorbs rounding.
  return now <= 0 || now - _lastDragTime + kTimeTolerance >= DRAG_ENABLED_TIME;
}

void UIEventBase::_Trigger(SceneObject& go, int eventType, UISoundEventType sound, bool isPress) {
  UIEventHandler& handler = _GetHandler(eventType);
  // Sound and press state are written each time, since the handler still holds those of the
  // previous event.
  handler.soundType = sound;
  handler.isPress = isPress;
  _OnTriggerEvent(go, handler);
}

void UIEventBase::OnUIClick(SceneObject& go, const PointerEvent& eventData) {
  // The selection is tested first, so a click that belongs to another object does not use up the
  // debounce interval.
  if ((eventData.selectedObject && eventData.selectedObject != &go) || !PassesDebounce()) return;
  CancelDragDrop(go);
  UIMgr::SetLastClickPos(eventData.position);
  _Trigger(go, UIEventType::OnClick, SoundOnClick);
}

void UIEventBase::OnUIDoubleClick(SceneObject& go, const PointerEvent& eventData) {
  CancelDragDrop(go);
  UIMgr::SetLastClickPos(eventData.position);
  _Trigger(go, UIEventType::OnDoubleClick, SoundOnDoubleClick);
}

void UIEventBase::OnUIUrl(SceneObject& go, std::string_view url, const PointerEvent& eventData) {
  UIMgr::SetLastClickPos(eventData.position);
  // _Trigger does not set the address, so it has to be in the handler beforehand.
  _GetHandler(UIEventType::OnUrl).url = url;
  _Trigger(go, UIEventType::OnUrl, SoundOnUrl);
}

void UIEventBase::OnUIHover(SceneObject& go, bool isOver) { _Trigger(go, UIEventType::OnHover, None, isOver); }

void UIEventBase::OnUIPress(SceneObject& go, const PointerEvent& eventData, bool pressed, bool isCheck) {
  // A release is never held back, or a press that was accepted could stay without its end.
  if (pressed && isCheck && !PassesDebounce()) return;
  UIMgr::SetLastClickPos(eventData.position);
  _Trigger(go, UIEventType::OnPress, pressed ? SoundOnPress : None, pressed);
}

void UIEventBase::OnUILongPress(SceneObject& go, Vector2 pressPos, bool pressed) {
  UIMgr::SetLastClickPos(pressPos);
  _Trigger(go, UIEventType::OnLongPress, pressed ? SoundOnLongPress : None, pressed);
}

void UIEventBase::OnUIBeginDrag(SceneObject& go) { _Trigger(go, UIEventType::OnBeginDrag, SoundOnBeginDrag); }
void UIEventBase::OnUIDrag(SceneObject& go) { _Trigger(go, UIEventType::OnDrag, SoundOnDrag); }
void UIEventBase::OnUIEndDrag(SceneObject& go) { _Trigger(go, UIEventType::OnEndDrag, SoundOnEndDrag); }

void UIEventBase::OnBeginDragAndDrop(SceneObject& go) {
  const Delegate<bool()> isDragging = WindowHooks::Get().dragDropState(go);
  // Also after a script's error, and not if the script has called the drag off.
  const ScopeExit mark([&] { _isDragging = isDragging(); });
  _Trigger(go, UIEventType::OnBeginDragDrop, SoundOnBeginDragDrop);
}

void UIEventBase::OnEndDragAndDrop(SceneObject& go, UIBase* dropUI, SceneObject* dropTarget, bool isDrag) {
  // Cleared before the event, so a script that asks during it already sees the drag as over.
  _isDragging = false;
  UIEventHandler& handler = _GetHandler(UIEventType::OnEndDragDrop);
  // Both names are emptied when the drop has no target; otherwise those of an earlier drop would
  // remain in the handler.
  const bool hasTarget = isDrag && dropUI && dropTarget;
  handler.uiName = hasTarget ? dropUI->uiName() : "";
  handler.toName = hasTarget ? dropUI->GetChildUIName(*dropTarget->transform()) : "";
  _Trigger(go, UIEventType::OnEndDragDrop, SoundOnEndDragDrop);
}

}  // namespace vostrel
