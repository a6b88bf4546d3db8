/*
 * Judges taps against the times in UIDef, either by comparing seconds or by running a
 * PointerTimer. The two classes keep no state beside their timer: a pending one stands for a first
 * click, and a fired one for a long hold.
 */
#include "ui/gestures/pointer_gestures.h"

#include <utility>

#include "engine/loop/time.h"
#include "ui/base/ui_def.h"

namespace vostrel {
namespace {

constexpr double Seconds(int milliseconds) { return milliseconds / 1000.0; }

}  // namespace

// The tolerance is added in favour of a yes, here and in IsLongPress.
bool IsDoubleClick(double secondsApart) { return secondsApart <= Seconds(UIDef::DoubleClickTime) + kTimeTolerance; }

bool IsLongPress(double secondsHeld) { return secondsHeld + kTimeTolerance >= Seconds(UIDef::LONG_PRESS_TIME); }

ClickStep DoubleClickWait::Take(const PointerEvent& event, bool takesClick, bool takesDouble,
                                PointerTimer::Handler onSingle) {
  const bool waits = takesClick && takesDouble;
  if (waits && !_timer.isPending()) {
    _timer.Start(UIDef::DoubleClickTime, std::move(onSingle), event);
    return ClickStep::Wait;
  }
  // On a second click this keeps the first from also being raised as a single one.
  _timer.Cancel();
  // With both kinds taken, a click during the wait is double whatever its count. With doubles
  // alone, counts 1, 2 and 3 give Single, Double and Single.
  return waits || (takesDouble && event.clickCount == 2) ? ClickStep::Double : ClickStep::Single;
}

void LongPressTimer::Begin(PointerTimer::Handler onLong, const PointerEvent& event) {
  _timer.Start(UIDef::LONG_PRESS_TIME, std::move(onLong), event);
}

bool LongPressTimer::End() {
  // Read before Cancel, which clears it.
  const bool wasLong = _timer.hasFired();
  _timer.Cancel();
  return wasLong;
}

}  // namespace vostrel
