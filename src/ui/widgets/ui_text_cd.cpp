/*
 * Runs a countdown from a repeating timer that compares a fixed end time with the client clock, so
 * late or missed ticks do not make it drift. `BeginCD` checks the format, stores the end and
 * starts the timer; each `_Tick` then either finishes through `StopCD` and the completion
 * callback, or shows the time left and checks the moment callback. Pausing swaps the end time for
 * the time left, and resuming turns it back.
 */
#include "ui/widgets/ui_text_cd.h"

#include <algorithm>
#include <utility>

#include "app/services/time_mgr.h"
#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "core/time/timer_heap.h"
#include "engine/base/format.h"
#include "engine/canvas/text/game_text.h"

namespace vostrel {
namespace {

const ComponentRegistration<UITextCD> kRegistration{"UITextCD"};

constexpr int kTickInterval = 100;
constexpr int64_t kSecond = 1000;
constexpr int64_t kMinute = 60 * kSecond;
constexpr int64_t kHour = 60 * kMinute;
/// Leaves room to add and subtract the clock.
constexpr int64_t kFarthestEnd = int64_t{1} << 62;
/// Stands for tenths of a second in the place of a second number.
constexpr int64_t kTenths = -1;

using Numbers = std::array<int64_t, 3>;

// Rounds up, so 61500 gives 62 and a single millisecond still gives 1: zero does not appear while
// time is left.
int64_t WholeSeconds(int64_t remaining) { return (remaining + kSecond - 1) / kSecond; }

/// What a countdown of the kind shows with this much left; its text changes only when they do.
Numbers NumbersOf(CDType type, int64_t remaining) {
  switch (type) {
    case CDType::SecEx:
      // The mark in the second number keeps 5 ms, {5, -1, 0}, distinct from 5 s, {5, 0, 0};
      // without it the change check in `_Show` could take one for the other.
      return remaining >= kSecond ? Numbers{WholeSeconds(remaining)} : Numbers{remaining, kTenths};
    case CDType::Sec:
      return {WholeSeconds(remaining)};
    case CDType::Hour2Min2Sec:
      // 3725000 ms gives 1, 2 and 5. The default case below has no hours and lets the minutes run
      // past 59, giving 62 and 5.
      return {remaining / kHour, remaining % kHour / kMinute, remaining % kMinute / kSecond};
    case CDType::Sec2Millisecond:
      return {remaining / kSecond, remaining % kSecond / 10};
    default:
      return {remaining / kMinute, remaining % kMinute / kSecond};
  }
}

/// Throws `FormatError` for a format that is malformed or asks for a number that the kind does not have.
std::string TextOf(CDType type, std::string_view format, const Numbers& numbers) {
  const auto formatOr = [&](std::string_view fallback) { return format.empty() ? fallback : format; };
  switch (type) {
    case CDType::SecEx:
      if (numbers[1] == kTenths) return Format("{0:0.0}", static_cast<float>(numbers[0]) * 0.001f);
      return std::to_string(numbers[0]);
    case CDType::Sec:
      return Format(formatOr("{0}"), std::to_string(numbers[0]));
    case CDType::Hour2Min2Sec:
      return Format(formatOr("{0:D2}:{1:D2}:{2:D2}"), numbers[0], numbers[1], numbers[2]);
    default:
      return Format(formatOr("{0:D2}:{1:D2}"), numbers[0], numbers[1]);
  }
}

}  // namespace

void UITextCD::BeginCD(std::string_view str, int64_t endTime, CDType type) {
  if (isDestroyed()) {
    return Log::Err<UITextCD>("BeginCD failed, UIText is destroyed, UI：{0}", EngineExt::GetFullPath(transform()));
  }
  // A format that cannot be filled fails here, where the script can hear of it, and not at every tick.
  if (type != CDType::None)
    TextOf(type, str, NumbersOf(type, std::max<int64_t>(endTime - TimeMgr::clientStartup(), 1)));
  if (!_text) _text = object()->GetComponent<GameText>();
  if (!_text) {
    Log::Err<UITextCD>("missing the component of UIText, Path:{0}", EngineExt::GetFullPath(transform()));
    return Log::Err<UITextCD>("not found UIText Component");
  }
  // The countdown's state is replaced only after the checks above, so a refused call leaves a
  // running one as it was.
  _cdType = type;
  _str = str;
  _endTime = std::clamp(endTime, -kFarthestEnd, kFarthestEnd);
  // Forces the first tick to write, even when the numbers equal those that the previous countdown
  // showed last.
  _shown.reset();
  _pausedAt.reset();
  _StartTimer();
}

void UITextCD::StopCD() {
  _StopTimer();
  _cdType = CDType::None;
  _pausedAt.reset();
  _momentCallBack = nullptr;
  if (!_text) _text = object()->GetComponent<GameText>();
  if (_text) _text->SetText({});
}

void UITextCD::Pause() {
  if (_pausedAt) return;
  // The guard above keeps a second call from overwriting the time left with a smaller one.
  _pausedAt = _Remaining();
  _StopTimer();
}

void UITextCD::Resume() {
  if (!_pausedAt || _cdType == CDType::None) return;
  // With 5000 ms left at the pause and the clock now at 20000, the new end is 25000, so the paused
  // time does not count.
  _endTime = TimeMgr::clientStartup() + *std::exchange(_pausedAt, std::nullopt);
  _StartTimer();
}

void UITextCD::SetOnMoment(int64_t remainTime, Action func) {
  if (remainTime <= 0 || !func) {
    // A refused registration also drops the callback that was registered before.
    _momentCallBack = nullptr;
    return Log::Err("RegisterMomentCallback Fail!!! remainTime:{0} func==null:{1}", remainTime, !func);
  }
  _momentCallBack = std::move(func);
  _moment = remainTime;
}

void UITextCD::OnEnable() {
  if (_cdType != CDType::None && !_pausedAt) _StartTimer();
}

void UITextCD::OnDestroy() {
  BusinessUI::OnDestroy();
  _StopTimer();
  _cdType = CDType::None;
  _onComplete = nullptr;
  _momentCallBack = nullptr;
}

void UITextCD::_StartTimer() {
  // An id of 0 means that no timer runs, which keeps repeated calls from starting a second one.
  if (_timerId == 0) _timerId = StaticTimerHeap::AddMillisecondTimer(0, kTickInterval, {this, &UITextCD::_Tick});
}

void UITextCD::_StopTimer() {
  if (_timerId != 0) StaticTimerHeap::RemoveTimer(std::exchange(_timerId, 0));
}

int64_t UITextCD::_Remaining() const { return _endTime - TimeMgr::clientStartup(); }

void UITextCD::_Tick() {
  if (_cdType == CDType::None || !_text) return _StopTimer();
  const int64_t remaining = _Remaining();
  if (remaining <= 0) {
    // Stopping comes first, so that a callback which begins a new countdown does not have it wiped
    // afterwards. The callback runs from a copy because it may replace `_onComplete` or destroy
    // this component, which clears that field.
    StopCD();
    const Action onComplete = _onComplete;
    return onComplete();
  }
  _Show(remaining);
  // The field is emptied before the call, so a moment that the callback registers itself is kept.
  if (remaining < _moment) std::exchange(_momentCallBack, nullptr)();
}

void UITextCD::_Show(int64_t remaining) {
  const Numbers next = NumbersOf(_cdType, remaining);
  if (std::exchange(_shown, next) != next) _text->SetText(TextOf(_cdType, _str, next));
}

}  // namespace vostrel
