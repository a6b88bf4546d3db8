#pragma once

#include "ui/gestures/pointer_timer.h"

namespace vostrel {

// What a tap on a window's child amounts to: a click, a double click or a long press. The times are those of `UIDef`.
// A child that waits on timers takes the two classes; one that looks at the clock every frame takes the two tests.

/// Whether a click that many seconds after the one before makes a double click with it.
bool IsDoubleClick(double secondsApart);
/// Whether a press held that many seconds is long.
bool IsLongPress(double secondsHeld);

enum class ClickStep { Wait, Single, Double };

/// Tells single clicks from double ones for a child that takes either kind or both.
class DoubleClickWait {
 public:
  /// With both kinds taken, a first click waits `UIDef::DoubleClickTime` for a second, which makes the double click,
  /// and goes to `onSingle` when none comes. Otherwise the pointer system's count decides: the second press of a series
  /// is a double click where those are taken. Any other step drops a waiting click.
  ClickStep Take(const PointerEvent& event, bool takesClick, bool takesDouble, PointerTimer::Handler onSingle);
  /// Drops a waiting click.
  void Cancel() { _timer.Cancel(); }

 private:
  PointerTimer _timer;
};

/// A press becomes long once held `UIDef::LONG_PRESS_TIME`, on the clock that runs on in a pause.
class LongPressTimer {
 public:
  /// `onLong` hears of it while the press is still held.
  void Begin(PointerTimer::Handler onLong, const PointerEvent& event);
  /// Whether the press had become long. Also forgets the press.
  bool End();
  void Cancel() { _timer.Cancel(); }

 private:
  PointerTimer _timer;
};

}  // namespace vostrel
