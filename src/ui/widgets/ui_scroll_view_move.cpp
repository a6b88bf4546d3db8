/*
 * Rolls the content of a UIScrollView through a chain of tweens on its y position: an optional
 * pull back, a speed-up, linear loops and a slow-down. The end of each tween calls the next stage.
 * SetStopMove moves nothing itself; it leaves a flag and a loop count that the stage ends read,
 * and without it the linear stretch repeats. Disabling removes the timer and cancels the tween.
 */
#include "ui/widgets/ui_scroll_view_move.h"

#include <utility>

#include "core/log/log.h"
#include "core/time/timer_heap.h"
#include "engine/loop/tween.h"
#include "engine/scene/fields.h"
#include "ui/widgets/ui_scroll_view.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIScrollViewVerticalMove> kRegistration{"UIScrollViewVerticalMove"};

}  // namespace

void UIScrollViewMove::BeginMove(int delayTime, Action onComplete) {
  // Forgets an earlier stop, so SetStopMove has to come after this call.
  _isSetStop = false;
  _addSpeedDownTime = 0;
  _onComplete = std::move(onComplete);
  // A second call replaces a delay that is still running.
  StaticTimerHeap::RemoveTimer(std::exchange(_timerId, 0));
  if (delayTime > 0) {
    _timerId = StaticTimerHeap::AddMillisecondTimer(delayTime, 0, {this, &UIScrollViewMove::BeginMovement});
  } else {
    BeginMovement();
  }
}

void UIScrollViewMove::SetStopMove(int /*loopTimes*/, float addSpeedDownTime) {
  _isSetStop = true;
  _addSpeedDownTime = addSpeedDownTime;
}

void UIScrollViewMove::OnDisable() { StaticTimerHeap::RemoveTimer(std::exchange(_timerId, 0)); }

void UIScrollViewVerticalMove::SetStopMove(int loopTimes, float addSpeedDownTime) {
  UIScrollViewMove::SetStopMove(loopTimes, addSpeedDownTime);
  _lastLoopTimes = loopTimes;
}

void UIScrollViewVerticalMove::Fields(FieldList& fields) {
  UIScrollViewMove::Fields(fields);
  fields("moveDir", _moveDir);
  fields("speedUpTweenType", _speedUpTweenType);
  fields("speedUpPos", _speedUpPos);
  fields("speedUpTime", _speedUpTime);
  fields("speedDownTweenType", _speedDownTweenType);
  fields("speedDownPos", _speedDownPos);
  fields("speedDownTime", _speedDownTime);
  fields("moveLinearTime", _moveLinearTime);
  fields("upMoveDis", _upMoveDis);
  fields("upMoveTime", _upMoveTime);
  fields("downVal", _downVal);
}

void UIScrollViewVerticalMove::BeginMovement() {
  auto* view = object()->GetComponent<UIScrollView>();
  _content = view ? view->content() : nullptr;
  if (!_content) {
    Log::Err<UIScrollViewVerticalMove>("{0} has no UIScrollView with a content to move", name());
    return;
  }
  _lastLoopTimes = 0;
  _isSpeedUpEnd = false;

  const bool fromTop = _moveDir == MoveDir::Top2Bottom;
  // The jump comes first because a roll from the bottom reads its starting position from the
  // content below.
  view->SetLineIndex(fromTop ? 0 : UIScrollView::kEndOfList);
  const float height = _content->rect().height;
  const float forward = fromTop ? 1 : -1;
  const float beginPos = fromTop ? 0 : _content->anchoredPosition().y;
  _endPos = fromTop ? height - view->rectTransform()->rect().height : 0;
  // Both distances are fractions of the content's height. From the top, with a height of 1000, a
  // view of 400 and fractions of 0.1 and 0.2, the speed-up ends at 100 and the slow-down begins at
  // 600 - 200 = 400.
  _speedUpEndPos = beginPos + forward * height * _speedUpPos;
  _speedDownBeginPos = _endPos - forward * height * _speedDownPos;

  if (_upMoveDis > 0) {
    _JumpTo(beginPos + forward * _upMoveDis);
    _MoveTo(beginPos, _upMoveTime, Ease::Linear, &UIScrollViewVerticalMove::_SpeedUp);
  } else {
    _SpeedUp();
  }
}

void UIScrollViewVerticalMove::OnDisable() {
  UIScrollViewMove::OnDisable();
  // An id of 0 means that no roll is running, so a list at rest stays where it is. A roll cut
  // short jumps to its end.
  if (_tweenId == 0) return;
  Tween::Cancel(std::exchange(_tweenId, 0));
  _JumpTo(_endPos);
}

void UIScrollViewVerticalMove::_SpeedUp() {
  _MoveTo(_speedUpEndPos, _speedUpTime, _speedUpTweenType, &UIScrollViewVerticalMove::_OnSpeedUpEnd);
}

void UIScrollViewVerticalMove::_OnSpeedUpEnd() {
  _isSpeedUpEnd = true;
  if (_isSetStop && _lastLoopTimes < 1) {
    // No loop is run, so the slow-down also covers the linear stretch and is given its time.
    _SpeedDown(_moveLinearTime);
  } else {
    _Loop();
  }
}

void UIScrollViewVerticalMove::_Loop() {
  _MoveTo(_speedDownBeginPos, _moveLinearTime, Ease::Linear, &UIScrollViewVerticalMove::_OnLoopEnd);
}

void UIScrollViewVerticalMove::_OnLoopEnd() {
  // The slow-down starts from here if no loops are left. Otherwise the content goes back to the
  // start of the stretch. A stop with 3 counts down to 2 and 1 at two loop ends, and at the third
  // slows down from that start, with the stretch's time added.
  if (_isSetStop && _lastLoopTimes < 1) return _SpeedDown(0);
  _JumpTo(_speedUpEndPos);
  if (_isSetStop && _lastLoopTimes == 1) return _SpeedDown(_moveLinearTime);
  if (_isSetStop) --_lastLoopTimes;
  _Loop();
}

void UIScrollViewVerticalMove::_SpeedDown(float loopSeconds) {
  _MoveTo(_endPos - _downVal, loopSeconds + _speedDownTime + _addSpeedDownTime, _speedDownTweenType,
          &UIScrollViewVerticalMove::_OnSpeedDownEnd);
}

void UIScrollViewVerticalMove::_OnSpeedDownEnd() {
  // Cleared before the completion callback, which may begin a new roll whose id must be kept, or
  // disable the object, which must not jump.
  _tweenId = 0;
  _JumpTo(_endPos - _downVal);
  CallOnComplete();
}

void UIScrollViewVerticalMove::_MoveTo(float y, float seconds, Ease ease, Stage next) {
  Tween::Cancel(_tweenId);
  _tweenId = Tween::MoveAnchoredY(_content.get(), y, seconds).SetEase(ease).OnComplete({this, next}).id();
}

void UIScrollViewVerticalMove::_JumpTo(float y) const {
  // The content is held weakly and may be gone by the time the object is disabled.
  if (_content) _content->SetAnchoredPosition({_content->anchoredPosition().x, y});
}

}  // namespace vostrel
