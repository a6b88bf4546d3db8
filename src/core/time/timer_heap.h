#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include <boost/unordered/unordered_flat_map.hpp>

#include "core/pools/obj_pool.h"
#include "core/pools/reusable_binary_heap.h"
#include "engine/base/delegate.h"

namespace vostrel {

class ITimeTicker;

/// The arguments given after it decide `Args`.
template <class... Args>
using TimerHeapHandler = std::type_identity_t<Delegate<void(Args...)>>;

/// A scheduled call.
class AbsTimerData : public IReusableObj {
 public:
  int CompareTo(const AbsTimerData& other) const {
    return (_nextTick > other._nextTick) - (_nextTick < other._nextTick);
  }
  void OnReuse() final;

 private:
  friend class TimerHeap;

  /// False once the timer is removed, or its handler's owner is gone.
  virtual bool HasHandler() const = 0;
  virtual void Execute() = 0;
  virtual void ClearData() = 0;

  int _timerId = 0;
  int64_t _intervalTick = 0;
  int64_t _nextTick = 0;
};

template <class... Args>
class TimerData final : public AbsTimerData {
 public:
  void Set(TimerHeapHandler<Args...> handler, Args... args) {
    _handler = std::move(handler);
    _args = std::tuple<Args...>(std::move(args)...);
  }

 private:
  bool HasHandler() const override { return static_cast<bool>(_handler); }
  // Copies, because a handler may remove its own timer.
  void Execute() override { std::apply(TimerHeapHandler<Args...>(_handler), std::tuple<Args...>(_args)); }
  void ClearData() override { Set(nullptr, Args{}...); }

  TimerHeapHandler<Args...> _handler;
  std::tuple<Args...> _args;
};

/// Delayed and repeating calls on a clock of 100 ns ticks. Main thread only.
class TimerHeap {
 public:
  explicit TimerHeap(const ITimeTicker& timeTicker) : _timeTicker(timeTicker) {}

  /// Calls `handler(args...)` in the first update more than the delay from now, then once for every interval; an
  /// interval of 0 calls once. Returns the timer's id, which is never 0. Throws for a negative time.
  template <class... Args>
  int AddDelayTimer(int delayMillisecond, int intervalMillisecond, TimerHeapHandler<Args...> handler, Args... args) {
    CheckTimes(delayMillisecond, intervalMillisecond);
    auto* timer = ObjPool::Get<TimerData<Args...>>();
    timer->Set(std::move(handler), std::move(args)...);
    return Schedule(*timer, delayMillisecond, intervalMillisecond);
  }

  /// An id that refers to no timer is ignored. The handler and the arguments go at once, but the timer keeps its place
  /// in the heap until it is due, so that a removal never changes the order in which the others fire.
  void RemoveTimer(int timerId);
  /// Room for `count` timers at once.
  void Reserve(int count) {
    _timers.Reserve(count);
    _byId.reserve(static_cast<size_t>(count));
  }

  /// Fires what is due, an overdue timer once for every interval that it missed. Handlers may add and remove timers.
  /// An exception from one leaves the rest for the next update.
  void Update();

 private:
  static void CheckTimes(int delayMillisecond, int intervalMillisecond);
  int Schedule(AbsTimerData& timer, int delayMillisecond, int intervalMillisecond);
  void Unindex(const AbsTimerData& timer);

  uint32_t _uid = 0;
  ReusableBinaryHeap<AbsTimerData> _timers{32};
  /// The timers in `_timers` by id, so that a removal need not walk them.
  boost::unordered_flat_map<int, AbsTimerData*> _byId;
  const ITimeTicker& _timeTicker;
};

/// The process's one `TimerHeap`, updated each frame. Its clock runs on while the game is paused.
/// A timer whose handler has a `Tracked` owner, as `{this, &Window::OnTick}` has, ends with that owner.
class StaticTimerHeap {
 public:
  template <class... Args>
  static int AddMillisecondTimer(int delayMillisecond, int intervalMillisecond, TimerHeapHandler<Args...> handler,
                                 Args... args) {
    return heap().AddDelayTimer(delayMillisecond, intervalMillisecond, std::move(handler), std::move(args)...);
  }
  static void RemoveTimer(int timerId) { heap().RemoveTimer(timerId); }
  static void Update() { heap().Update(); }
  static void Reserve(int count) { heap().Reserve(count); }

 private:
  static TimerHeap& heap();
};

}  // namespace vostrel
