#pragma once

#include "engine/base/delegate.h"
#include "engine/canvas/pointer_event.h"

namespace vostrel {

class Selectable;

/// Turns the mouse and the touches into pointer events at the start of each frame, and keeps the selection.
class PointerSystem {
 public:
  /// The pixels that a pressed pointer moves before it drags.
  static constexpr float kDragThreshold = 10;

  /// Whether that finger, or the mouse, hit a graphic in this frame.
  static bool IsOverUi(int fingerId = kMouseFingerId);

  static Selectable* selected();
  /// Null clears the selection.
  static void Select(Selectable* selectable);

  /// The nearest object at or above `object` that has an enabled `Handler`, or null.
  template <class Handler>
  static SceneObject* FindHandler(SceneObject* object) {
    return FindObjectWith(object, [](Component& component) { return dynamic_cast<Handler*>(&component) != nullptr; });
  }

  /// Calls every enabled handler on one object, as in `Send(object, &ClickHandler::OnPointerClick, event)`. An
  /// exception is logged, and the other handlers are still called. Does nothing for null.
  template <class Handler>
  static void Send(SceneObject* object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    ForEachEnabled(object, [&](Component& component) {
      if (auto* handler = dynamic_cast<Handler*>(&component)) (handler->*method)(WithSelection(event));
    });
  }

 private:
  static SceneObject* FindObjectWith(SceneObject* object, bool (*matches)(Component&));
  static void ForEachEnabled(SceneObject* object, const Delegate<void(Component&)>& visit);
  static PointerEvent WithSelection(PointerEvent event);
};

}  // namespace vostrel
