/*
 * Gives clocks that read in ticks and convert to milliseconds in one shared base. The pausable
 * clock wraps the steady one and subtracts the time spent paused, so the steady one never stops.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "core/time/time_ticker.h"

namespace vostrel {

class IRealTimeProvider : public ITimeTicker {
 public:
  int64_t NowMillisecond() const { return NowTick() / kTicksPerMillisecond; }
};

class ITimeProvider : public IRealTimeProvider {
 public:
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
};

/// A steady clock that runs from a start value.
class RealTimeProvider final : public IRealTimeProvider {
 public:
  explicit RealTimeProvider(int64_t millisecondStamp) : _tickStamp(millisecondStamp * kTicksPerMillisecond) {}

  int64_t NowTick() const override { return _tickStamp + _stopwatch.NowTick(); }

 private:
  int64_t _tickStamp;
  Stopwatcher _stopwatch;
};

/// The same, standing still while paused.
class TimeProvider final : public ITimeProvider {
 public:
  explicit TimeProvider(int64_t millisecondStamp) : _running(millisecondStamp) {}

  int64_t NowTick() const override { return _pausedAt ? *_pausedAt : _running.NowTick() - _pausedTicks; }
  // Reads through NowTick, so a second pause in a row keeps the first moment.
  void OnPause() override { _pausedAt = NowTick(); }
  void OnResume() override {
    // Assigned, not added, because `_pausedAt` already leaves out earlier pauses: paused from 100
    // to 160 gives 60, then stopped at 200 (reading 140) and resumed at 230 gives 90.
    if (_pausedAt) _pausedTicks = _running.NowTick() - *_pausedAt;
    _pausedAt.reset();
  }

 private:
  RealTimeProvider _running;
  int64_t _pausedTicks = 0;
  std::optional<int64_t> _pausedAt;
};

}  // namespace vostrel
