/*
 * Once a frame, samples the input and takes the mouse buttons and touches through the same steps:
 * move and raycast, hover, press, drag, release. Each pointer remembers which objects took its
 * press, click and drag, so that later steps reach them even when the pointer has moved elsewhere.
 * Events go out through Send, which guards each handler call. Objects are held weakly because a
 * handler may destroy them between two steps. The selection lives beside the pointers in one
 * shared state.
 */
#include "engine/canvas/pointer_system.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/canvas/raycaster.h"
#include "engine/canvas/selectable.h"
#include "engine/loop/frame.h"
#include "engine/loop/time.h"

namespace vostrel {
namespace {

constexpr double kRepeatedClickSeconds = 0.3;

SceneObject* ParentOf(const SceneObject& object) {
  Transform* parent = object.transform()->parent();
  return parent != nullptr ? parent->object() : nullptr;
}

SceneObject* TopmostAt(const PointerEvent& event) {
  std::vector<RaycastHit> hits;
  Raycaster::RaycastAll(event, hits);
  return hits.empty() ? nullptr : hits.front().object.get();
}

/// The presses that follow one another on one object. Fingers share one series, since each tap may bring a new id.
class ClickSeries {
 public:
  int Count(SceneObject* pressed, double now) {
    // Each press is measured from the one before, not from the first: presses at 0, 0.25 and 0.5 s
    // count 1, 2, 3. A press on nothing always counts 1.
    const bool continues =
        pressed != nullptr && pressed == _object.get() && now - _time <= kRepeatedClickSeconds + kTimeTolerance;
    _count = continues ? _count + 1 : 1;
    _object = pressed;
    _time = now;
    return _count;
  }

 private:
  Weak<SceneObject> _object;
  double _time = 0;
  int _count = 0;
};

/// One finger, or one button of the mouse.
class Pointer {
 public:
  Pointer(int fingerId, PointerButton button, Vector2 position) {
    _event.fingerId = fingerId;
    _event.button = button;
    _event.position = position;
  }

  int fingerId() const { return _event.fingerId; }
  bool isOverUi() const { return _hasHit; }

  void MoveTo(Vector2 position) {
    _event.delta = position - _event.position;
    _event.position = position;
    _event.hitObject = TopmostAt(_event);
    _hasHit = _event.hitObject.get() != nullptr;
  }

  void UpdateHover() {
    // Nothing is sent while the hit stays the same. A hovered object that was destroyed reads as
    // null here, so it no longer matches a new hit and the chain is rebuilt.
    if (_hovered.empty() ? !_hasHit : _hasHit && _hovered.front().get() == _event.hitObject.get()) return;
    const std::vector<Weak<SceneObject>> before = std::exchange(_hovered, {});
    for (SceneObject* object = _event.hitObject.get(); object != nullptr; object = ParentOf(*object)) {
      _hovered.emplace_back(object);
    }
    // Both chains are complete before a handler runs, and exits go out before enters. Moving from
    // one button to its neighbour in a panel tells the two buttons, but not the panel, which is in
    // both chains.
    SendToOthers(before, _hovered, &HoverHandler::OnPointerExit);
    SendToOthers(_hovered, before, &HoverHandler::OnPointerEnter);
  }

  void EndHover() { SendToOthers(std::exchange(_hovered, {}), {}, &HoverHandler::OnPointerExit); }

  void Press(ClickSeries& series) {
    SceneObject* hit = _event.hitObject.get();
    SceneObject* clicked = PointerSystem::FindHandler<ClickHandler>(hit);
    SceneObject* pressed = PointerSystem::FindHandler<PressHandler>(hit);
    _clickObject = clicked;
    _dragObject = PointerSystem::FindHandler<DragHandler>(hit);
    // An object that only handles clicks still counts as pressed, so that its clicks are counted
    // and a drag elsewhere can end its press.
    _event.pressObject = pressed != nullptr ? pressed : clicked;
    _event.pressPosition = _event.position;
    // With no movement left, the Drag call that follows in the same frame does nothing.
    _event.delta = {};
    _event.clickTime = Time::unscaledTime();
    _event.clickCount = series.Count(_event.pressObject.get(), _event.clickTime);

    // A selectable takes the selection itself, when the press reaches it.
    const Selectable* selected = PointerSystem::selected();
    // A press on empty space or on another object's selectable clears the selection. This comes
    // before the press is sent, so that a selection made by a handler is not undone.
    if (selected != nullptr && selected->object() != PointerSystem::FindHandler<Selectable>(hit)) {
      PointerSystem::Select(nullptr);
    }
    PointerSystem::Send(_event.pressObject.get(), &PressHandler::OnPointerDown, _event);
    PointerSystem::Send(_dragObject.get(), &DragHandler::OnPotentialDrag, _event);
  }

  void Drag() {
    if (_dragObject.get() == nullptr || _event.delta == Vector2{}) return;
    if (!_event.dragging) {
      // Measured straight from the press, not along the path: 6 pixels right and 8 up make exactly
      // 10, which is enough.
      if (!HasPassedThreshold()) return;
      PointerSystem::Send(_dragObject.get(), &DragHandler::OnBeginDrag, _event);
      // Set after the begin event, so handlers of that event still see false and those of OnDrag
      // see true.
      _event.dragging = true;
      // A button in a list that starts to scroll is let go, and not clicked.
      if (_event.pressObject.get() != _dragObject.get()) EndPress(false);
    }
    PointerSystem::Send(_dragObject.get(), &DragHandler::OnDrag, _event);
  }

  void Release(bool mayClick) {
    // The order is pointer up, click, end of drag. The dragging flag is cleared last, so all three
    // can tell that a drag was going on.
    EndPress(mayClick);
    if (_event.dragging) PointerSystem::Send(_dragObject.get(), &DragHandler::OnEndDrag, _event);
    _event.dragging = false;
    _dragObject = nullptr;
  }

 private:
  void SendToOthers(const std::vector<Weak<SceneObject>>& objects, const std::vector<Weak<SceneObject>>& excepted,
                    void (HoverHandler::*method)(const PointerEvent&)) const {
    for (const Weak<SceneObject>& object : objects) {
      if (std::ranges::find(excepted, object) == excepted.end()) PointerSystem::Send(object.get(), method, _event);
    }
  }

  bool HasPassedThreshold() const {
    const auto* handler = _dragObject->GetComponent<DragHandler>();
    if (handler != nullptr && !handler->usesDragThreshold()) return true;
    return (_event.position - _event.pressPosition).magnitude() >= PointerSystem::kDragThreshold;
  }

  void EndPress(bool mayClick) {
    PointerSystem::Send(_event.pressObject.get(), &PressHandler::OnPointerUp, _event);
    // A click needs the same click handler's object under the pointer now as at the press. Sliding
    // off a button and letting go gives it OnPointerUp alone.
    if (mayClick && _clickObject.get() == PointerSystem::FindHandler<ClickHandler>(_event.hitObject.get())) {
      PointerSystem::Send(_clickObject.get(), &ClickHandler::OnPointerClick, _event);
    }
    // Once both are cleared, the release after a drag has taken over sends neither a second
    // OnPointerUp nor a click.
    _event.pressObject = nullptr;
    _clickObject = nullptr;
  }

  PointerEvent _event;
  bool _hasHit = false;  // outlives the hit object, which the press itself may destroy
  Weak<SceneObject> _clickObject;
  Weak<SceneObject> _dragObject;
  std::vector<Weak<SceneObject>> _hovered;  // the hit and its ancestors
};

// The whole state of the system. Mouse pointers and click series are indexed by the value of the
// button, and fingers count their clicks in the first series.
struct Pointers {
  std::array<Pointer, 3> mouse{Pointer(kMouseFingerId, PointerButton::Primary, {}),
                               Pointer(kMouseFingerId, PointerButton::Secondary, {}),
                               Pointer(kMouseFingerId, PointerButton::Middle, {})};
  std::array<ClickSeries, 3> series;
  std::vector<Pointer> fingers;  // one for each of this frame's touches
  Weak<Selectable> selected;

  void DeliverMouse(PointerButton button) {
    const auto index = static_cast<size_t>(button);
    const bool isPrimary = button == PointerButton::Primary;
    // The other buttons need a raycast only while they are in use. The primary one runs every
    // frame because it also carries the hover of the mouse.
    if (!isPrimary && !Input::IsMouseHeld(button) && !Input::MouseWentUp(button)) return;
    Pointer& pointer = mouse[index];
    pointer.MoveTo(Input::mousePosition());
    if (isPrimary) pointer.UpdateHover();
    // Down is handled before up, so a button pressed and let go within one frame still gives a
    // full click.
    if (Input::MouseWentDown(button)) pointer.Press(series[index]);
    pointer.Drag();
    if (Input::MouseWentUp(button)) pointer.Release(true);
  }

  void DeliverTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
      // An id can be used again by a new touch, which must not inherit the press or hover of the
      // old one.
      std::erase_if(fingers, [&](const Pointer& finger) { return finger.fingerId() == touch.fingerId; });
      fingers.emplace_back(touch.fingerId, PointerButton::Primary, touch.position);
    }
    Pointer& pointer = *std::ranges::find(fingers, touch.fingerId, &Pointer::fingerId);
    pointer.MoveTo(touch.position);
    pointer.UpdateHover();
    if (touch.phase == TouchPhase::Began) pointer.Press(series.front());
    pointer.Drag();
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
      // A cancelled touch ends its press and its drag like any other, but never clicks.
      pointer.Release(touch.phase == TouchPhase::Ended);
      pointer.EndHover();
    }
  }

  void Deliver() {
    const std::span<const Touch> touches = Input::touches();
    // A finger that has ended stays until its touch is gone from the input, so IsOverUi can still
    // answer for it in the frame of its release.
    std::erase_if(fingers, [&](const Pointer& finger) {
      return std::ranges::find(touches, finger.fingerId(), &Touch::fingerId) == touches.end();
    });
    if (Input::usesMouse()) {
      for (const auto button : {PointerButton::Primary, PointerButton::Secondary, PointerButton::Middle}) {
        DeliverMouse(button);
      }
    } else {
      // When the mouse is no longer in use, whatever it hovered is told that it left. Repeating
      // this is harmless, since the chain is then empty.
      mouse.front().EndHover();
    }
    for (const Touch& touch : touches) DeliverTouch(touch);
  }
};

Pointers& State() { return Immortal<Pointers>(); }

void StartFrame() {
  Input::Sample();
  State().Deliver();
}

// Initialising this constant is what registers the hook; the comma gives it the value true.
[[maybe_unused]] const bool kIsHooked = (AddFrameHook(FramePhase::Pointer, &StartFrame), true);

}  // namespace

bool PointerSystem::IsOverUi(int fingerId) {
  const Pointers& pointers = State();
  if (fingerId == kMouseFingerId) {
    if (Input::usesMouse()) return pointers.mouse.front().isOverUi();
    // Without a mouse, a question about the mouse is answered for the first finger.
    return !pointers.fingers.empty() && pointers.fingers.front().isOverUi();
  }
  const auto finger = std::ranges::find(pointers.fingers, fingerId, &Pointer::fingerId);
  return finger != pointers.fingers.end() && finger->isOverUi();
}

Selectable* PointerSystem::selected() { return State().selected.get(); }

void PointerSystem::Select(Selectable* selectable) {
  Selectable* previous = selected();
  if (previous == selectable) return;
  // Stored before the callbacks, so they already see the new selection. OnDeselect may itself
  // select something else; the check below then keeps this selectable from hearing OnSelect after
  // it has lost its place.
  State().selected = selectable;
  if (previous != nullptr) previous->OnDeselect();
  if (selectable != nullptr && selected() == selectable) selectable->OnSelect();
}

SceneObject* PointerSystem::FindObjectWith(SceneObject* object, bool (*matches)(Component&)) {
  for (; object != nullptr; object = ParentOf(*object)) {
    for (const auto& component : object->components()) {
      // An object whose matching components are all disabled is passed over, and the event goes to
      // an ancestor.
      if (component->isActiveAndEnabled() && matches(*component)) return object;
    }
  }
  return nullptr;
}

void PointerSystem::ForEachEnabled(SceneObject* object, const Delegate<void(Component&)>& visit) {
  if (object == nullptr) return;
  for (Component* component : object->GetComponents<Component>()) {
    // Checked just before each call, so a handler that an earlier one has disabled is skipped.
    if (component->isActiveAndEnabled()) Guarded([&] { visit(*component); });
  }
}

PointerEvent PointerSystem::WithSelection(PointerEvent event) {
  // Read anew for each handler, so one that follows a change of selection sees the new object.
  Selectable* selectable = selected();
  event.selectedObject = selectable != nullptr ? selectable->object() : nullptr;
  return event;
}

}  // namespace vostrel
