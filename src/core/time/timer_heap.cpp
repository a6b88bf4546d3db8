#include "core/time/timer_heap.h"

#include <stdexcept>

#include "core/time/time_ticker.h"
#include "engine/base/format.h"
#include "engine/base/scope_exit.h"

namespace vostrel {
namespace {

/// The id that no timer gets, so that it can stand for "no timer".
constexpr int DEFAULT_POOL_ID = 0;

}  // namespace

void AbsTimerData::OnReuse() {
  ClearData();
  _timerId = 0;
  _intervalTick = 0;
  _nextTick = 0;
}

void TimerHeap::CheckTimes(int delayMillisecond, int intervalMillisecond) {
  if (delayMillisecond >= 0 && intervalMillisecond >= 0) return;
  throw std::invalid_argument(
      Format("TimerHeap Invalid Arguments, start:{0}, interval:{1}", delayMillisecond, intervalMillisecond));
}

int TimerHeap::Schedule(AbsTimerData& timer, int delayMillisecond, int intervalMillisecond) {
  if (++_uid == DEFAULT_POOL_ID) ++_uid;
  timer._timerId = static_cast<int>(_uid);
  timer._intervalTick = intervalMillisecond * kTicksPerMillisecond;
  // The extra tick keeps a timer that a handler adds out of the update that is running.
  timer._nextTick = _timeTicker.NowTick() + delayMillisecond * kTicksPerMillisecond + 1;
  _timers.Add(&timer);
  _byId[timer._timerId] = &timer;
  return timer._timerId;
}

void TimerHeap::Unindex(const AbsTimerData& timer) {
  if (const auto found = _byId.find(timer._timerId); found != _byId.end() && found->second == &timer)
    _byId.erase(found);
}

void TimerHeap::RemoveTimer(int timerId) {
  if (timerId == DEFAULT_POOL_ID) return;
  if (const auto found = _byId.find(timerId); found != _byId.end()) found->second->ClearData();
}

void TimerHeap::Update() {
  const int64_t now = _timeTicker.NowTick();
  while (_timers.count() > 0 && _timers.top()->_nextTick <= now) {
    AbsTimerData* timer = _timers.RemoveTop();
    if (timer->_intervalTick > 0 && timer->HasHandler()) {
      // Back in the heap before its handler runs, and still in the index, so that the handler can remove it.
      timer->_nextTick += timer->_intervalTick;
      _timers.Add(timer);
      timer->Execute();
    } else {
      Unindex(*timer);
      ScopeExit handBack([&] { ObjPool::Reuse(timer); });
      timer->Execute();
    }
  }
}

TimerHeap& StaticTimerHeap::heap() {
  struct GlobalHeap : TimerHeap {
    GlobalHeap() : TimerHeap(UtcTimeTicker::Instance()) {}
  };
  return Immortal<GlobalHeap>();
}

}  // namespace vostrel
