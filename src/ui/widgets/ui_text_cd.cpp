#include "ui/widgets/ui_text_cd.h"

#include <algorithm>
#include <utility>

#include "app/services/time_mgr.h"
#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "core/time/timer_heap.h"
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

}  // namespace

void UITextCD::BeginCD(std::string_view str, int64_t endTime, CDType type) {
  if (isDestroyed()) {
    return Log::Err<UITextCD>("BeginCD failed, UIText is destroyed, UI：{0}", EngineExt::GetFullPath(transform()));
  }
  if (!_text) _text = object()->GetComponent<GameText>();
  if (!_text) {
    Log::Err<UITextCD>("missing the component of UIText, Path:{0}", EngineExt::GetFullPath(transform()));
    return Log::Err<UITextCD>("not found UIText Component");
  }
  _cdType = type;
  _str = str;
  _endTime = std::clamp(endTime, -kFarthestEnd, kFarthestEnd);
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
  _pausedAt = _Remaining();
  _StopTimer();
}

void UITextCD::Resume() {
  if (!_pausedAt || _cdType == CDType::None) return;
  _endTime = TimeMgr::clientStartup() + *std::exchange(_pausedAt, std::nullopt);
  _StartTimer();
}

void UITextCD::SetOnMoment(int64_t remainTime, Action func) {
  if (remainTime <= 0 || !func) {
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
    StopCD();
    const Action onComplete = _onComplete;
    return onComplete();
  }
  _Show(remaining);
  if (remaining < _moment) std::exchange(_momentCallBack, nullptr)();
}

void UITextCD::_ShowNumbers(std::string_view defaultFormat, auto... numbers) {
  const Numbers next{numbers...};
  if (std::exchange(_shown, next) != next) _text->SetText(Format(_str.empty() ? defaultFormat : _str, numbers...));
}

void UITextCD::_ShowSeconds(std::string_view format, int64_t remaining) {
  const Numbers next{(remaining + kSecond - 1) / kSecond};
  if (std::exchange(_shown, next) != next) _text->SetText(Format(format, std::to_string(next[0])));
}

void UITextCD::_Show(int64_t remaining) {
  switch (_cdType) {
    case CDType::SecEx:
      if (remaining >= kSecond) return _ShowSeconds("{0}", remaining);
      return _text->SetText(Format("{0:0.0}", static_cast<float>(remaining) * 0.001f));
    case CDType::Sec:
      return _ShowSeconds(_str.empty() ? std::string_view("{0}") : _str, remaining);
    case CDType::Hour2Min2Sec:
      return _ShowNumbers("{0:D2}:{1:D2}:{2:D2}", remaining / kHour, remaining % kHour / kMinute,
                          remaining % kMinute / kSecond);
    case CDType::Sec2Millisecond:
      return _ShowNumbers("{0:D2}:{1:D2}", remaining / kSecond, remaining % kSecond / 10);
    default:
      return _ShowNumbers("{0:D2}:{1:D2}", remaining / kMinute, remaining % kMinute / kSecond);
  }
}

}  // namespace vostrel
