#pragma once

#include "core/entity/flag_helper.h"
#include "engine/canvas/pointer_event.h"
#include "ui/gestures/pointer_gestures.h"

namespace vostrel {

class UIButton;
class UIEventBase;

/// The base of the components that a window puts on a child to hear of its pointer events.
class UIEventListenerBase : public Component {
 public:
  /// Added when missing.
  template <class T>
  static T* GetListener(SceneObject& object) {
    return object.GetOrAddComponent<T>();
  }

  /// Also makes the child a raycast target, and keeps its button enabled.
  virtual void SetEventUI(UIEventBase& eventWnd);
  virtual void SetEvent(int evType) { _events.SetFlag(evType); }
  virtual void ResetEvent(int evType) { _events.RemoveFlag(evType); }
  bool IsEventSet(int evType) const { return _events.IsSetFlag(evType); }

 protected:
  /// Whether the kind is set, the window is there, and the child's button, if it has one, is interactable.
  bool _IsValid(int evType) const;
  /// The nearest one above the child and below the window's root, or null.
  DragBehaviour* _FindDragHandler() const;

  Weak<UIEventBase> _eventUI;
  Weak<UIButton> _button;

 private:
  IFlagHelper _events;
};

/// Raises clicks and double clicks. With both set, a click waits to see whether a second one follows.
class UIClickEventListener : public UIEventListenerBase, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void OnDisable() override { _waitTimer.Cancel(); }
  void _RaiseClick(const PointerEvent& event);

  DoubleClickWait _waitTimer;
};

/// Raises presses and long presses.
class UIPressEventListener : public UIEventListenerBase, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

  /// False lets the next press past the debounce.
  bool isCheckPressDown = true;

 private:
  void OnDisable() override { _longTimer.Cancel(); }
  void _RaiseLongPress(const PointerEvent& event);

  LongPressTimer _longTimer;
};

class UIDragEventListener : public UIEventListenerBase, public DragHandler {
 public:
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
};

}  // namespace vostrel
