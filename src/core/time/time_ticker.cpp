/*
 * Reads the engine's clocks in milliseconds and scales them to ticks, so readings move in steps of
 * 10,000.
 */
#include "core/time/time_ticker.h"

#include "engine/loop/time.h"

namespace vostrel {

Stopwatcher::Stopwatcher() : _startTick(Time::steadyMilliseconds() * kTicksPerMillisecond) {}

int64_t Stopwatcher::NowTick() const { return Time::steadyMilliseconds() * kTicksPerMillisecond - _startTick; }

UtcTimeTicker::UtcTimeTicker() : _utcTick(Time::unixMilliseconds() * kTicksPerMillisecond) {}

}  // namespace vostrel
