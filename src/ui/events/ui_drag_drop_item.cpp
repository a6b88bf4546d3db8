#include "ui/events/ui_drag_drop_item.h"

#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "engine/canvas/raycaster.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"
#include "ui/widgets/ui_atlas_mgr.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_raw_image.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_helper.h"
#include "ui/windows/ui_layer_mgr.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIDragDropItem, UIDragDropArgs> kRegistration{"UIDragDropItem", "UIDragDropArgs"};

}  // namespace

// A change during a drag counts from the next one, because _PutBack goes by the dragged object and
// not by the type.
void UIDragDropItem::SetDragType(DragType type, int val) {
  _dragType = type;
  _dragTypeVal = val;
}

void UIDragDropItem::SetEventUI(UIEventBase& eventWnd) {
  UIEventListenerBase::SetEventUI(eventWnd);
  if (!_dragHandler) _dragHandler = _FindDragHandler();
}

void UIDragDropItem::ResetEvent(int evType) {
  UIEventListenerBase::ResetEvent(evType);
  // With neither event left there is nobody to report to, so a hold or drag under way is dropped.
  if (!IsEventSet(UIEventType::OnBeginDragDrop) && !IsEventSet(UIEventType::OnEndDragDrop)) Cancel();
}

bool UIDragDropItem::_IsValid() const {
  return UIEventListenerBase::_IsValid(UIEventType::OnBeginDragDrop) ||
         UIEventListenerBase::_IsValid(UIEventType::OnEndDragDrop);
}

bool UIDragDropItem::_IsOtherPointer(const PointerEvent& event) const {
  // In state None no pointer is held, so every event passes. During a hold or a drag by finger 0,
  // an event of finger 1 is ignored.
  return _state != DragState::None && (event.fingerId != _fingerId || event.button != _pointerButton);
}

void UIDragDropItem::OnPointerDown(const PointerEvent& event) {
  UIMgr::SetLastClickPos(event.position);
  if (!_IsValid() || isDragging()) return;
  _fingerId = event.fingerId;
  _pointerButton = event.button;
  if (_pressAndHoldTime <= 0) return _StartDrag(event);
  _state = DragState::WaitHold;
  _holdTimer.Start(_pressAndHoldTime, {this, &UIDragDropItem::_StartDrag}, event);
}

void UIDragDropItem::OnPointerUp(const PointerEvent& event) {
  UIMgr::SetLastClickPos(event.position);
  if (_IsOtherPointer(event)) return;
  // This also ends a press that was let go before its hold time was up.
  if (!isDragging() || !_IsValid()) return Cancel();
  _StampDragTime();
  _StopDrag(event.position);
}

void UIDragDropItem::OnBeginDrag(const PointerEvent& event) {
  if (_IsOtherPointer(event)) return;
  if (_state != DragState::None && _IsValid()) {
    _StampDragTime();
    if (isDragging()) return;
  }
  // Movement before the hold is over means no drag and drop: the wait ends and the gesture goes to
  // _dragHandler.
  if (_state == DragState::WaitHold) Cancel();
  if (_dragHandler) _dragHandler->OnBeginDrag(event);
}

void UIDragDropItem::OnDrag(const PointerEvent& event) {
  if (_IsOtherPointer(event)) return;
  if (isDragging() && _IsValid()) {
    _StampDragTime();
    // The first move turns BeginDraging into Draging, which _StopDrag later reads as "has moved".
    _state = DragState::Draging;
    _MoveTo(event.position);
  } else if (_dragHandler) {
    _dragHandler->OnDrag(event);
  }
}

void UIDragDropItem::OnEndDrag(const PointerEvent& event) {
  if (_IsOtherPointer(event)) return;
  // A drag still running here has had no OnPointerUp from its pointer, as that would have ended
  // it.
  if (isDragging()) {
    _StampDragTime();
    _FinishMissedRelease();
  } else if (_dragHandler) {
    _dragHandler->OnEndDrag(event);
  }
}

void UIDragDropItem::OnUpdate() {
  if (!isDragging()) return;
  // The mouse is polled by the button that began the press, a touch by its finger.
  const bool isHeld = _fingerId == kMouseFingerId ? Input::IsMouseHeld(_pointerButton) : Input::IsFingerDown(_fingerId);
  if (!isHeld) _FinishMissedRelease();
}

void UIDragDropItem::Cancel() {
  // Tested before _PutBack resets the state. An item that only waits for its hold leaves the flag
  // alone, as it may belong to the drag of another item in the window.
  if (isDragging() && _eventUI) _eventUI->SetIsDragging(false);
  _holdTimer.Cancel();
  _PutBack();
}

void UIDragDropItem::_StartDrag(const PointerEvent& press) {
  // Reset first, so that each early return below leaves the item ready for a new press.
  _state = DragState::None;
  // A window has one drag at a time: it would hear of no second one.
  if (!_eventUI || _eventUI->isDragging()) return;
  if (_dragType == DragType::Self) {
    _dragObj = object()->MakeRect();
    _parent = transform()->parent();
    _beginPos = _dragObj->localPosition();
    // Parent, position and index are noted before SetAsLastSibling changes the order. An item at
    // index 2 of 5 is drawn last, at 4, during the drag and goes back to 2.
    _siblingIndex = _dragObj->siblingIndex();
  } else if (SceneObject* dragged = _MakeDragObject()) {
    _Prepare(*dragged, press.position);
  } else {
    return;
  }
  _state = DragState::BeginDraging;
  _dragObj->SetLocalScale(_scale);
  _dragObj->SetAsLastSibling();
  // Called last, when the drag is fully set up, so a handler that calls Cancel has a complete one
  // to undo.
  _eventUI->OnBeginDragAndDrop(*object());
}

SceneObject* UIDragDropItem::_MakeDragObject() const {
  if (_dragType == DragType::Clone) {
    const Transform* parent = transform()->parent();
    SceneObject* copy = EngineExt::AddChild(parent ? parent->object() : nullptr, object());
    // Without this the copy would be a drag item itself.
    Destroy(copy->GetComponent<UIDragDropItem>());
    return copy;
  }
  const bool isRaw = _dragType == DragType::RawImageId;
  if (_dragTypeVal <= 0) {
    Log::Err<UIDragDropItem>("{0} id is 0， drag failed", isRaw ? "RawImage" : "Image");
    return nullptr;
  }
  SceneObject* picture = SceneObject::CreateRect(name() + "_Drag");
  if (isRaw) {
    UIRawImage& image = *picture->AddComponent<UIRawImage>();
    image.SetIsSetNativeSize(true);
    image.SetImageNow(_dragTypeVal);
  } else {
    UIImage& image = *picture->AddComponent<UIImage>();
    image.SetIsSetNativeSize(true);
    UIMgr::uiAtlasMgr()->SetSpriteByResourceCfg(image, _dragTypeVal);
  }
  return picture;
}

void UIDragDropItem::_Prepare(SceneObject& dragged, Vector2 screenPos) {
  RectTransform& rect = *dragged.MakeRect();
  _dragObj = &rect;
  dragged.SetLayer(object()->layer());
  // A copy that stretches with its parent would grow to the size of its new one.
  const Vector2 size = rect.rect().size();
  // With both anchors on one point, the size delta is the whole size: a copy stretched over a 200
  // x 100 parent with delta (0, 0) gets (200, 100).
  rect.SetAnchors(EngineExt::VECTOR2_CENTER, EngineExt::VECTOR2_CENTER);
  rect.SetSizeDelta(size);
  rect.SetPivot(EngineExt::VECTOR2_CENTER);
  if (_container) {
    rect.SetParent(_container.get(), Keep::LocalValues);
  } else {
    UILayerMgr::AddChild(UILayerType::Drag, &rect, false);
  }
  // Needs the new parent, in whose local space the position is computed.
  _MoveTo(screenPos);
}

void UIDragDropItem::_MoveTo(Vector2 screenPos) const {
  if (!_dragObj || !_dragObj->parent()) return;
  // If the screen point cannot be converted, the object stays where it is.
  if (const auto point = ScreenToLocal(_dragObj->parent(), screenPos)) {
    _dragObj->SetLocalPosition({point->x, point->y, 0});
  }
}

void UIDragDropItem::_StopDrag(Vector2 screenPos) {
  const bool hasMoved = _state == DragState::Draging;
  // State and target are read before _PutBack, which resets the state and clears _dragObj, by
  // which the search skips the dragged object's own parts.
  const Weak<SceneObject> target = hasMoved ? _FindDropTarget(screenPos) : nullptr;
  _PutBack();
  _eventUI->OnEndDragAndDrop(*object(), UIHelper::GetParentUI(target.get()), target.get(), hasMoved);
}

SceneObject* UIDragDropItem::_FindDropTarget(Vector2 screenPos) const {
  std::vector<RaycastHit> hits;
  UIHelper::GetOverUIObjects(screenPos, hits);
  for (const RaycastHit& hit : hits) {
    // The parts of the dragged object are always under the pointer.
    if (!_dragObj || !hit.object->transform()->IsWithin(_dragObj.get())) return hit.object.get();
  }
  // Hits of icon, frame and slot, the first two dragged, give the slot. If all are dragged parts,
  // the last one is returned.
  return hits.empty() ? nullptr : hits.back().object.get();
}

void UIDragDropItem::_FinishMissedRelease() {
  // Comes first and unconditionally, so the object is put back and the window's flag cleared even
  // if the item is inactive and no end is reported.
  Cancel();
  if (_IsValid() && object()->activeInHierarchy()) _eventUI->OnEndDragAndDrop(*object(), nullptr, nullptr, true);
}

void UIDragDropItem::_PutBack() {
  _state = DragState::None;
  // Emptied by the exchange, so a second call finds nothing to do.
  RectTransform* dragged = std::exchange(_dragObj, nullptr).get();
  if (!dragged) return;
  // Not by the drag type, which a script may have changed since the drag began.
  if (dragged->object() != object()) {
    dragged->object()->SetActive(false);
    Destroy(dragged->object());
  } else if (_parent) {
    // The parent comes first, because the index and the local position below are relative to it.
    if (dragged->parent() != _parent.get()) dragged->SetParent(_parent.get(), Keep::LocalValues);
    dragged->SetSiblingIndex(_siblingIndex);
    dragged->SetLocalPosition(_beginPos);
    dragged->SetLocalScale(Vector3::kOne);
  }
}

void UIDragDropItem::_StampDragTime() const {
  // Unscaled time runs on when the game's time scale is changed or zero.
  if (_eventUI) _eventUI->SetLastDragTime(Time::unscaledTime());
}

void UIDragDropItem::Fields(FieldList& fields) {
  fields("container", _container);
  fields("scale", _scale);
  // Two strings differ from their members: holdTime fills _pressAndHoldTime, and resId fills
  // _dragTypeVal.
  fields("holdTime", _pressAndHoldTime);
  fields("dragType", _dragType);
  fields("resId", _dragTypeVal);
}

void UIDragDropArgs::Fields(FieldList& fields) {
  fields("container", container);
  fields("pressAndHoldTime", pressAndHoldTime);
  fields("scale", scale);
  fields("isClone", isClone);
}

}  // namespace vostrel
