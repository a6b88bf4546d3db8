#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "ui/widgets/business_ui.h"

namespace vostrel {

class GameText;

/// How a countdown shows 61.5 s: `SecEx` and `Sec` as "62", `Min2Sec` as "01:01", `Hour2Min2Sec` as "00:01:01" and
/// `Sec2Millisecond` as "61:50". `SecEx` shows tenths in the last second. Any other number counts as `Min2Sec`.
enum class CDType { None, SecEx, Min2Sec, Hour2Min2Sec, Sec2Millisecond, Sec };

/// A countdown that writes the time left into the text on its object, ten times a second. Times are milliseconds of
/// `TimeMgr::clientStartup`. While it is disabled it writes nothing, but its time runs on.
class UITextCD : public BusinessUI {
 public:
  /// `str`, unless it is empty, is the format for the kind's numbers; `SecEx` takes none. Throws `FormatError` when
  /// the format is malformed or asks for a number that the kind does not have, and then changes nothing.
  void BeginCD(std::string_view str, int64_t endTime, CDType type);
  void BeginCD(int64_t endTime, CDType type) { BeginCD({}, endTime, type); }
  /// Empties the text and forgets the moment. The completion callback stays.
  void StopCD();
  void Pause();
  void Resume();

  /// Called at the end of every countdown, when the text has been emptied.
  void SetOnComplete(Action func) { _onComplete = std::move(func); }
  /// Called once, when less than `remainTime` is left.
  void SetOnMoment(int64_t remainTime, Action func);

 protected:
  void OnEnable() override;
  void OnDisable() override { _StopTimer(); }
  void OnDestroy() override;

 private:
  using Numbers = std::array<int64_t, 3>;

  void _StartTimer();
  void _StopTimer();
  void _Tick();
  /// Writes the text unless its numbers are shown already.
  void _Show(int64_t remaining);
  int64_t _Remaining() const;

  Weak<GameText> _text;
  CDType _cdType = CDType::None;
  std::string _str;
  int64_t _endTime = 0;
  std::optional<Numbers> _shown;
  /// The time left, while it is paused.
  std::optional<int64_t> _pausedAt;
  int _timerId = 0;
  Action _onComplete;
  /// Empty once it has been called.
  Action _momentCallBack;
  int64_t _moment = 0;
};

}  // namespace vostrel
