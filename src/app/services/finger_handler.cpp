/*
 * Each `Update` refreshes a record per finger id, then steps the one-finger or the two-finger
 * gesture, depending on how many touches there are. A gesture holds pointers to the records; these
 * stay valid because map entries do not move and are not erased.
 */
#include "app/services/finger_handler.h"

#include <algorithm>

namespace vostrel {

FingerHandler::FingerHandler() {
  _fingers.reserve(MAX_FINGERS);
  _fingerIds.reserve(MAX_FINGERS);
}

void FingerHandler::SetOnTwoFingerMove(OnTwoFingerMove handler) {
  _onTwoFingerMove.Clear();
  AddTwoFingerMoveHandler(std::move(handler));
}

void FingerHandler::Update(std::span<const Touch> touches) {
  _fingers.clear();
  for (const Touch& touch : touches) {
    // An id seen for the first time counts as begun, whatever phase the touch reports. A later
    // touch with the same id reuses the record.
    const auto [entry, isNew] = _fingerIds.try_emplace(touch.fingerId);
    Finger& finger = entry->second;
    finger.phase = isNew ? TouchPhase::Began : touch.phase;
    finger.position = touch.position;
    _fingers.push_back(&finger);
  }
  // A change in the number of fingers drops the gesture, so the next one measures from new
  // starting points.
  if (_fingers.size() != 1) _oneFinger.currentGesture = GestureType::None;
  if (_fingers.size() < 2) _twoFinger.currentGesture = GestureType::None;
  if (_fingers.size() == 1) StepOneFinger();
  if (_fingers.size() >= 2) StepTwoFingers();
}

/// Moves the gesture on by one frame; true when it is now a drag.
bool FingerHandler::StepDrags(Gesture& gesture, int fingerCount) {
  // Only a gesture at `None` picks its fingers. `Stationary` keeps them, so a drag that pauses
  // goes on from its old start.
  if (gesture.currentGesture == GestureType::None) {
    gesture.fingers.assign(_fingers.begin(), _fingers.begin() + fingerCount);
    for (Finger* finger : gesture.fingers) finger->startPosition = finger->lastPosition = finger->position;
  }
  const auto isAny = [&](TouchPhase phase) {
    return std::any_of(gesture.fingers.begin(), gesture.fingers.end(), [&](Finger* f) { return f->phase == phase; });
  };
  if (isAny(TouchPhase::Ended) || isAny(TouchPhase::Cancelled)) {
    gesture.currentGesture = GestureType::None;
  } else {
    gesture.currentGesture = isAny(TouchPhase::Moved) ? GestureType::Drag : GestureType::Stationary;
  }
  return gesture.currentGesture == GestureType::Drag;
}

void FingerHandler::StepOneFinger() {
  if (!StepDrags(_oneFinger, 1)) return;
  const Finger& finger = *_oneFinger.fingers.front();
  const Vector2 moved = finger.position - finger.startPosition;
  // The copy keeps the handler alive if it replaces itself during the call. From (0, 0) to (3, 4)
  // it gets (0.6, 0.8) and 5.
  if (const OnOneFingerMove handler = _onOneFingerMove) handler(WithZ(moved.normalized()), moved.magnitude());
}

void FingerHandler::StepTwoFingers() {
  if (!StepDrags(_twoFinger, 2)) return;
  Finger& first = *_twoFinger.fingers[0];
  Finger& second = *_twoFinger.fingers[1];
  // Fingers that were 100 apart and are now 120 apart give 20; closing in gives a negative value.
  const float widening = Distance(first.position, second.position) - Distance(first.lastPosition, second.lastPosition);
  first.lastPosition = first.position;
  second.lastPosition = second.position;
  _onTwoFingerMove(widening);
}

}  // namespace vostrel
