#pragma once

#include "engine/base/delegate.h"
#include "engine/loop/easing.h"
#include "ui/widgets/business_ui.h"

namespace vostrel {

/// A scripted movement of the `UIScrollView` on the same object, which runs until it is asked to stop.
class UIScrollViewMove : public BusinessUI {
 public:
  /// The delay is in milliseconds. `onComplete` is called at the stop, and not when the movement is disabled.
  void BeginMove(int delayTime, Action onComplete);
  /// `addSpeedDownTime` is in seconds.
  virtual void SetStopMove(int loopTimes, float addSpeedDownTime);
  virtual bool IsSpeedUpFinish() const { return false; }

 protected:
  virtual void BeginMovement() = 0;
  void CallOnComplete() const { Action{_onComplete}(); }
  void OnDisable() override;

  bool _isSetStop = false;
  float _addSpeedDownTime = 0;

 private:
  int _timerId = 0;
  Action _onComplete;
};

/// Spins a vertical list like a reel: it pulls back, speeds up, loops at an even speed, and slows down when asked to.
class UIScrollViewVerticalMove : public UIScrollViewMove {
 public:
  enum class MoveDir { Top2Bottom, Bottom2Top };

  /// Takes effect when the speed-up or the present loop ends. The slow-down is the last of the `loopTimes` loops.
  void SetStopMove(int loopTimes, float addSpeedDownTime) override;
  bool IsSpeedUpFinish() const override { return _isSpeedUpEnd; }

  void Fields(FieldList& fields) override;

 private:
  using Stage = void (UIScrollViewVerticalMove::*)();

  void BeginMovement() override;
  void OnDisable() override;

  void _SpeedUp();
  void _OnSpeedUpEnd();
  void _Loop();
  void _OnLoopEnd();
  void _SpeedDown(float loopSeconds);
  void _OnSpeedDownEnd();

  void _MoveTo(float y, float seconds, Ease ease, Stage next);
  void _JumpTo(float y) const;

  MoveDir _moveDir = MoveDir::Bottom2Top;
  Ease _speedUpTweenType = Ease::Linear;
  float _speedUpPos = 0.2f;  // as a share of the content's height
  float _speedUpTime = 0.3f;
  Ease _speedDownTweenType = Ease::Linear;
  float _speedDownPos = 0.2f;
  float _speedDownTime = 0.2f;
  float _moveLinearTime = 0.5f;
  float _upMoveDis = 20;
  float _upMoveTime = 0.2f;
  float _downVal = 30;

  Weak<RectTransform> _content;
  int _tweenId = 0;
  int _lastLoopTimes = 0;
  bool _isSpeedUpEnd = false;
  // Places of the content along y.
  float _speedUpEndPos = 0;
  float _speedDownBeginPos = 0;
  float _endPos = 0;
};

}  // namespace vostrel
