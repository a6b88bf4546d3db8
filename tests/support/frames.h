#pragma once

// Runs frames on the fixed clock. A test that reads a clock before its first frame calls `Time::UseFixedClock` itself.

#include <chrono>
#include <thread>

#include "engine/loop/frame.h"
#include "engine/loop/time.h"
#include "engine/math/scalar.h"

namespace vostrel {

inline void RunFrames(int count = 1) {
  Time::UseFixedClock();
  while (count-- > 0) RunFrame();
}

inline void RunSeconds(float seconds) { RunFrames(RoundToInt(seconds * Time::kFixedClockRate)); }

/// Runs frames until the condition holds, keeping real-time pace while something outside is waited for, as the client
/// does. False when it never does.
template <class F>
[[nodiscard]] bool RunFramesUntil(F condition, int mostFrames = 900) {
  while (!condition()) {
    if (mostFrames-- == 0) return false;
    if (RealTimeHold::isHeld()) std::this_thread::sleep_for(std::chrono::milliseconds(1000 / Time::kFixedClockRate));
    RunFrames();
  }
  return true;
}

}  // namespace vostrel
