#pragma once

#include "ui/events/ui_event_listeners.h"

namespace vostrel {

/// What follows the pointer: the child itself, a copy of it, or a new picture of a row of the resource table.
enum class DragType { Self, Clone, ImageId, RawImageId };

/// Makes a child the source of a drag and drop, and tells its window where it was dropped. A drag that begins before
/// the hold time has passed goes to the scroll view around the child instead.
class UIDragDropItem : public UIEventListenerBase, public PressHandler, public DragHandler {
 public:
  /// `val` is the resource id of a picture.
  void SetDragType(DragType type, int val);
  /// Of the dragged object.
  void SetScale(float x, float y) { _scale = {x, y, 1}; }

  bool isDragging() const { return _state == DragState::BeginDraging || _state == DragState::Draging; }
  /// Calls the drag off, without an end event.
  void Cancel();

  void SetEventUI(UIEventBase& eventWnd) override;
  void ResetEvent(int evType) override;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

 private:
  enum class DragState { None, WaitHold, BeginDraging, Draging };

  void OnUpdate() override;
  void OnDisable() override { Cancel(); }

  bool _IsValid() const;
  /// Whether the item is busy with a pointer other than the event's.
  bool _IsOtherPointer(const PointerEvent& event) const;
  void _StartDrag(const PointerEvent& press);
  SceneObject* _MakeDragObject() const;
  void _Prepare(SceneObject& dragged, Vector2 screenPos);
  void _MoveTo(Vector2 screenPos) const;
  void _StopDrag(Vector2 screenPos);
  SceneObject* _FindDropTarget(Vector2 screenPos) const;
  void _FinishMissedRelease();
  void _PutBack();
  void _StampDragTime() const;

  Weak<RectTransform> _container;
  Vector3 _scale{1.2f, 1.2f, 1};
  int _pressAndHoldTime = 0;
  DragType _dragType = DragType::Clone;
  int _dragTypeVal = 0;

  Weak<DragBehaviour> _dragHandler;
  DragState _state = DragState::None;
  int _fingerId = kMouseFingerId;
  PointerButton _pointerButton = PointerButton::Primary;
  PointerTimer _holdTimer;
  Weak<RectTransform> _dragObj;
  // Where the child was when it began to be dragged itself.
  Weak<Transform> _parent;
  Vector3 _beginPos;
  int _siblingIndex = 0;
};

/// Settings that templates may carry. Nothing reads them.
class UIDragDropArgs : public Component {
 public:
  void Fields(FieldList& fields) override;

  Weak<RectTransform> container;
  float pressAndHoldTime = 0;
  Vector3 scale = Vector3::kOne;
  bool isClone = true;
};

}  // namespace vostrel
