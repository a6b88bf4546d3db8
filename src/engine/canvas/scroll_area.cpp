/*
 * Moves a content rectangle behind a view by drags, by leftover speed and by scrollbars. Measure
 * puts both rectangles into the view's space, and Overshoot tells how far the content is past an
 * end; dragging, coasting and the bars all build on these two. Once a frame the late update either
 * coasts or, during a drag, estimates the speed for a later fling. It then refreshes the bars and
 * reports the new position if anything has changed.
 */
#include "engine/canvas/scroll_area.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/canvas/slider.h"
#include "engine/loop/time.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<ScrollArea> kRegistration{"ScrollArea"};

/// In canvas units, and canvas units a second.
constexpr float kNegligibleDistance = 0.01f;
constexpr float kRestingSpeed = 1;

/// How far the content follows a pull past its end: about half at first, and never the whole length of the view.
float Stretch(float pull, float viewLength) {
  if (viewLength <= 0) return 0;
  const float give = 0.55f * std::abs(pull);
  // A pull of 100 on a view of 200 gives 55 * 200 / 255, about 43. However large the pull, the
  // result stays below the view's length.
  return std::copysign(give * viewLength / (give + viewLength), pull);
}

/// One step of a critically damped spring towards 0, exact for any length of step. Gives the new distance.
float SpringBack(float distance, float& speed, float elasticity, float seconds) {
  // A smaller elasticity gives a stiffer spring; the lower bound keeps 0 from dividing by zero.
  // With 0.1 the rate is 20, so a distance of 10 at rest becomes about 7.4 after 0.05 s, with a
  // speed of about -74.
  const float rate = 2 / std::max(elasticity, 0.001f);
  const float decay = std::exp(-rate * seconds);
  const float drift = (speed + rate * distance) * seconds;
  const float next = (distance + drift) * decay;
  speed = (speed - rate * drift) * decay;
  // Reaching or crossing 0 ends the motion, so the content never swings out on the other side.
  if (next * distance > 0 && std::abs(next) > kNegligibleDistance) return next;
  speed = 0;
  return 0;
}

}  // namespace

float ScrollArea::Extents::Overshoot(int axis, float shift) const {
  // The sign is such that subtracting the result brings the content back to its end. With a view
  // of 0..100 and content of 0..300, a shift of 20 gives 20, and a shift of -230 leaves a gap of
  // 30 at the far end and gives -30.
  const float gapAtStart = content.min()[axis] + shift - view.min()[axis];
  const float gapAtEnd = view.max()[axis] - content.max()[axis] - shift;
  if (gapAtStart > kNegligibleDistance) return gapAtStart;
  return gapAtEnd > kNegligibleDistance ? -gapAtEnd : 0;
}

float ScrollArea::Extents::hiddenLength(int axis) const { return content.size()[axis] - view.size()[axis]; }

void ScrollArea::SetContent(RectTransform* content) {
  _content = content;
  if (content != nullptr) _lastPosition = content->anchoredPosition();
}

Scrollbar* ScrollArea::scrollbar(int axis) const { return _scrollbars.at(static_cast<size_t>(axis)).get(); }

void ScrollArea::SetScrollbar(int axis, Scrollbar* scrollbar) {
  // The old bar must be let go before it is replaced, or it would go on moving the content.
  ListenToScrollbars(false);
  _scrollbars.at(static_cast<size_t>(axis)) = scrollbar;
  ListenToScrollbars(isActiveAndEnabled());
}

void ScrollArea::ListenToScrollbars(bool listen) {
  const std::array<Delegate<void(float)>, 2> listeners{Delegate(this, &ScrollArea::OnHorizontalBarMoved),
                                                       Delegate(this, &ScrollArea::OnVerticalBarMoved)};
  for (size_t axis = 0; axis < 2; ++axis) {
    if (!_scrollbars[axis]) continue;
    // Removing first keeps a repeated call from leaving the same listener on a bar twice.
    _scrollbars[axis]->onValueChanged.Remove(listeners[axis]);
    if (listen) _scrollbars[axis]->onValueChanged.Add(listeners[axis]);
  }
}

const RectTransform* ScrollArea::view() const { return _viewport ? _viewport.get() : object()->MakeRect(); }

ScrollArea::Extents ScrollArea::Measure() const {
  // Going by local poses keeps the sizes right while a window is scaled to nothing.
  Matrix4 contentToView;
  const Transform* step = _content.get();
  for (; step != nullptr && step != view(); step = step->parent()) {
    contentToView = Matrix4::Pose(step->localPosition(), step->localRotation(), step->localScale()) * contentToView;
  }
  // The climb passed the root without meeting the view, so the matrix leads to world space and
  // still has to be taken into the view's.
  if (step == nullptr) contentToView = view()->localToWorld().inverse() * contentToView;

  const Rect viewRect = view()->rect();
  const Rect bounds = TransformedBounds(_content->rect(), contentToView);
  // Content shorter than the view is treated as if it filled it, with the missing length shared
  // out by the pivot. For a view of 100, content of 60 and a pivot of 0.5, 20 is added at each
  // end. The content then rests in the middle instead of counting as overshot.
  const Vector2 lack{std::max(viewRect.width - bounds.width, 0.0f), std::max(viewRect.height - bounds.height, 0.0f)};
  const Vector2 low = bounds.min() - Scale(lack, _content->pivot());
  return {viewRect, Rect::Between(low, low + bounds.size() + lack)};
}

void ScrollArea::SetContentPosition(Vector2 position) {
  if (!_content) return;
  const Vector2 current = _content->anchoredPosition();
  _content->SetAnchoredPosition({horizontal() ? position.x : current.x, vertical() ? position.y : current.y});
}

Vector2 ScrollArea::normalizedPosition() const {
  if (!_content) return {};
  const Extents extents = Measure();
  const auto along = [&](int axis) {
    const float hidden = extents.hiddenLength(axis);
    // 0 shows the start and 1 the end: a view of 100 over content of 300 that starts at -50 gives
    // 50 / 200, or 0.25. With nothing hidden the result is 0, which also avoids a division by
    // zero.
    return hidden > kNegligibleDistance ? (extents.view.min() - extents.content.min())[axis] / hidden : 0;
  };
  return {along(0), along(1)};
}

void ScrollArea::SetNormalizedPosition(int axis, float value) {
  if (!_content) return;
  const Extents extents = Measure();
  Vector2 position = _content->anchoredPosition();
  // The inverse of normalizedPosition: for the content there, at -50, a value of 0.75 moves it by
  // 50 - 150 = -100, to -150.
  position[axis] += (extents.view.min() - extents.content.min())[axis] - value * extents.hiddenLength(axis);
  _content->SetAnchoredPosition(position);
  // Otherwise the content would coast away from the position just set.
  _velocity[axis] = 0;
}

void ScrollArea::OnPotentialDrag(const PointerEvent& event) {
  if (event.button == PointerButton::Primary) StopMovement();
}

void ScrollArea::OnBeginDrag(const PointerEvent& event) {
  if (event.button != PointerButton::Primary || !isActiveAndEnabled() || !_content) return;
  if (const auto point = ScreenToLocal(view(), event.position)) {
    // Also notes whether the finger is really down, so that a drag begun without one is not
    // dropped by the late update.
    _drag = Drag{event.fingerId, *point, _content->anchoredPosition(), Input::IsFingerDown(event.fingerId)};
  }
}

void ScrollArea::OnDrag(const PointerEvent& event) {
  if (!IsOwnDrag(event) || !_content) return;
  const std::optional<Vector2> point = ScreenToLocal(view(), event.position);
  if (!point) return;
  // Reckoned from where the drag began, not added up from movements, so the stretch of earlier
  // frames does not build up and pulling back retraces the way.
  Vector2 position = _drag->contentStart + *point - _drag->pointerStart;
  const Extents extents = Measure();
  for (int axis = 0; axis < 2 && _limit != ScrollLimit::None; ++axis) {
    // Measure sees the content where it is now, so the shift is taken from there and not from the
    // start of the drag.
    const float overshoot = extents.Overshoot(axis, (position - _content->anchoredPosition())[axis]);
    position[axis] -= overshoot;
    if (_limit == ScrollLimit::Elastic) position[axis] += Stretch(overshoot, extents.view.size()[axis]);
  }
  SetContentPosition(position);
}

void ScrollArea::OnEndDrag(const PointerEvent& event) {
  if (IsOwnDrag(event)) _drag.reset();
}

bool ScrollArea::IsOwnDrag(const PointerEvent& event) const {
  return _drag && _drag->fingerId == event.fingerId && event.button == PointerButton::Primary;
}

void ScrollArea::Coast(float seconds) {
  const Extents extents = Measure();
  Vector2 shift;
  for (int axis = 0; axis < 2; ++axis) {
    float& speed = _velocity[axis];
    const float overshoot = extents.Overshoot(axis);
    if (!_scrolls[static_cast<size_t>(axis)]) {
      speed = 0;
    } else if (_limit == ScrollLimit::Elastic && overshoot != 0) {
      // The speed of a fling carries on into the spring, which may first take the content further
      // out before it returns.
      shift[axis] = SpringBack(overshoot, speed, _elasticity, seconds) - overshoot;
    } else {
      // Taking the power of the elapsed time makes the slowing independent of the frame rate: with
      // 0.25 kept per second, half a second halves the speed, and so does the next half.
      speed *= _inertia ? std::pow(Clamp01(_speedKeptPerSecond), seconds) : 0;
      if (std::abs(speed) < kRestingSpeed) speed = 0;
      shift[axis] = speed * seconds;
      // Clamped content stops dead at its end. Elastic content may pass it in this step, and the
      // spring takes over in the next.
      if (const float excess = extents.Overshoot(axis, shift[axis]); _limit == ScrollLimit::Clamped && excess != 0) {
        shift[axis] -= excess;
        speed = 0;
      }
    }
  }
  if (shift != Vector2{}) SetContentPosition(_content->anchoredPosition() + shift);
}

void ScrollArea::UpdateScrollbars(const Extents& extents) {
  const Vector2 position = normalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = scrollbar(axis);
    if (bar == nullptr) continue;
    const float length = extents.content.size()[axis];
    // The handle shows the visible share and shrinks while the content is pulled past its end: a
    // view of 100 over content of 400 gives 0.25, and 0.2 at an overshoot of 20.
    bar->SetSize(length > 0 ? (extents.view.size()[axis] - std::abs(extents.Overshoot(axis))) / length : 1);
    bar->SetValue(position[axis], false);
  }
}

void ScrollArea::Fields(FieldList& fields) {
  fields("content", _content);
  fields("viewport", _viewport);
  fields("horizontal", _scrolls[0]);
  fields("vertical", _scrolls[1]);
  fields("horizontalScrollbar", _scrollbars[0]);
  fields("verticalScrollbar", _scrollbars[1]);
  fields("limit", _limit);
  fields("elasticity", _elasticity);
  fields("inertia", _inertia);
  fields("speedKeptPerSecond", _speedKeptPerSecond);
}

void ScrollArea::OnEnable() { ListenToScrollbars(true); }

void ScrollArea::OnDisable() {
  ListenToScrollbars(false);
  // Without this, the drag would still be held when the component is enabled again.
  _drag.reset();
  StopMovement();
}

void ScrollArea::OnLateUpdate() {
  // An item that passed the drag on cannot report its end once it has been hidden.
  if (_drag && _drag->followsDevice && !Input::IsFingerDown(_drag->fingerId)) _drag.reset();
  if (!_content) return;
  // A frame in which no time passes is left out, since the speed is found by dividing by it. In a
  // drag, a frame of 0.02 s gives the newest speed a weight of 0.2.
  if (const float seconds = Time::unscaledDeltaTime(); seconds > 0 && !_drag) {
    Coast(seconds);
  } else if (seconds > 0 && _inertia) {
    // Smoothed over about a tenth of a second, so that one still frame before the release does not spoil a fling.
    _velocity = Lerp(_velocity, (_content->anchoredPosition() - _lastPosition) / seconds, 10 * seconds);
  }

  // Measured after the coasting, so the bars and listeners get the position of this frame.
  const Extents extents = Measure();
  const Vector2 position = _content->anchoredPosition();
  if (position == _lastPosition && extents.content.size() == _lastContentSize && extents.view.size() == _lastViewSize) {
    return;
  }
  // Stored before the listeners are called, so if one of them moves the content, the next frame
  // sees a difference and reports it.
  _lastPosition = position;
  _lastContentSize = extents.content.size();
  _lastViewSize = extents.view.size();
  UpdateScrollbars(extents);
  onValueChanged(normalizedPosition());
}

}  // namespace vostrel
