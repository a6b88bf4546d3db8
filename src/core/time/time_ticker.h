#pragma once

#include <cstdint>

#include "core/pools/singleton.h"

namespace vostrel {

/// A tick is 100 nanoseconds.
inline constexpr int64_t kTicksPerMillisecond = 10'000;

class ITimeTicker {
 public:
  virtual ~ITimeTicker() = default;
  virtual int64_t NowTick() const = 0;
};

/// The ticks since it was made, on the engine's steady clock, whatever the time scale.
class Stopwatcher final : public ITimeTicker {
 public:
  Stopwatcher();
  int64_t NowTick() const override;

 private:
  int64_t _startTick;
};

/// Ticks since 1970 that start from the wall clock and then ignore changes to it.
class UtcTimeTicker final : public Singleton<UtcTimeTicker>, public ITimeTicker {
 public:
  UtcTimeTicker();
  int64_t NowTick() const override { return _utcTick + _stopwatcher.NowTick(); }

 private:
  int64_t _utcTick;
  Stopwatcher _stopwatcher;
};

}  // namespace vostrel
