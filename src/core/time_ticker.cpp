/*
 * Reads the standard clocks as 100 ns ticks: the steady one for elapsed time, the system one for a
 * starting point.
 */
#include "core/time_ticker.h"

#include <chrono>

namespace vostrel {
namespace {

template <class Clock>
int64_t Ticks() {
  // Division drops the remainder, so 250 ns is 2 ticks.
  return std::chrono::nanoseconds(Clock::now().time_since_epoch()).count() / 100;
}

}  // namespace

Stopwatcher::Stopwatcher() : _startTick(Ticks<std::chrono::steady_clock>()) {}

int64_t Stopwatcher::NowTick() const { return Ticks<std::chrono::steady_clock>() - _startTick; }

UtcTimeTicker::UtcTimeTicker() : _utcTick(Ticks<std::chrono::system_clock>()) {}

}  // namespace vostrel
