/*
 * Keeps at most one heap timer per object: the id is non-zero while a call is pending, and the
 * fired flag then stands until the next Start or Cancel.
 */
#include "ui/gestures/pointer_timer.h"

#include "core/time/timer_heap.h"

namespace vostrel {

void PointerTimer::Start(int milliseconds, Handler handler, const PointerEvent& event) {
  Cancel();
  _timerId =
      StaticTimerHeap::AddMillisecondTimer(milliseconds, 0, {this, &PointerTimer::_Fire}, std::move(handler), event);
}

void PointerTimer::Cancel() {
  if (isPending()) StaticTimerHeap::RemoveTimer(std::exchange(_timerId, 0));
  _hasFired = false;
}

void PointerTimer::_Fire(Handler handler, PointerEvent event) {
  // Both fields are settled before the handler runs, so it may call Start again without removing
  // the timer that has just fired.
  _timerId = 0;
  _hasFired = true;
  handler(event);
}

}  // namespace vostrel
