#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/signal.h"
#include "engine/canvas/input.h"

namespace vostrel {

/// Follows the touches from frame to frame and reports one-finger drags and two-finger pinches.
class FingerHandler {
 public:
  enum class GestureType { Tap, Drag, None, Cancel, Acquisition, Stationary };

  /// The direction and the distance from where the drag began.
  using OnOneFingerMove = Delegate<void(Vector3 forward, float dis)>;
  /// By how much the fingers have moved apart since the last report.
  using OnTwoFingerMove = Delegate<void(float dis)>;

  /// How many fingers there is room for at first. More are followed too.
  static constexpr int MAX_FINGERS = 10;

  FingerHandler();

  void Update(std::span<const Touch> touches);

  void SetOnOneFingerMove(OnOneFingerMove handler) { _onOneFingerMove = std::move(handler); }
  /// Replaces every two-finger handler.
  void SetOnTwoFingerMove(OnTwoFingerMove handler);
  void AddTwoFingerMoveHandler(OnTwoFingerMove handler) { _onTwoFingerMove.Add(std::move(handler)); }
  void RemoveTwoFingerMoveHandler(const OnTwoFingerMove& handler) { _onTwoFingerMove.Remove(handler); }

 private:
  struct Finger {
    Vector2 position;
    Vector2 startPosition;
    Vector2 lastPosition;
    TouchPhase phase = TouchPhase::Ended;
  };

  /// The fingers that make it are the first of `_fingers` at the time when it is acquired.
  struct Gesture {
    GestureType currentGesture = GestureType::None;
    std::vector<Finger*> fingers;
  };

  bool StepDrags(Gesture& gesture, int fingerCount);
  void StepOneFinger();
  void StepTwoFingers();

  Gesture _oneFinger;
  Gesture _twoFinger;
  std::vector<Finger*> _fingers;
  std::unordered_map<int, Finger> _fingerIds;
  OnOneFingerMove _onOneFingerMove;
  Signal<float> _onTwoFingerMove;
};

}  // namespace vostrel
