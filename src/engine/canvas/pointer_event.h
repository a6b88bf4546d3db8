#pragma once

#include "engine/base/weak.h"
#include "engine/canvas/input.h"
#include "engine/scene/scene_object.h"

namespace vostrel {

/// What a pointer is doing. A plain value: whoever needs it later keeps a copy.
struct PointerEvent {
  int fingerId = kMouseFingerId;
  PointerButton button = PointerButton::Primary;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  /// Rises with each press on the same object within 0.3 s of the one before; otherwise 1.
  int clickCount = 0;
  /// Unscaled time of the press.
  double clickTime = 0;
  bool dragging = false;
  /// The topmost object under the pointer.
  Weak<SceneObject> hitObject;
  /// The object that took the press, until it is released or loses the pointer to a drag.
  Weak<SceneObject> pressObject;
  Weak<SceneObject> selectedObject;
};

// A component takes pointer events by deriving from these. An event goes to the nearest object at or above the hit that
// has an enabled handler of its kind, and to every such handler there.

class ClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;

 protected:
  ~ClickHandler() = default;
};

/// The release goes to the object that took the press, wherever the pointer is by then.
class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

/// Unlike the other kinds, every handler from the hit up to the root hears of the pointer entering and leaving it.
class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~HoverHandler() = default;
};

class DragHandler {
 public:
  /// At the press, before it is known whether a drag follows.
  virtual void OnPotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  /// False lets the drag begin with the first movement.
  virtual bool usesDragThreshold() const { return true; }

 protected:
  ~DragHandler() = default;
};

/// A component that takes drags, and to which an input component below it can pass one on.
class DragBehaviour : public Component, public DragHandler {};

}  // namespace vostrel
