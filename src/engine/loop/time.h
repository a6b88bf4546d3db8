#pragma once

#include <cstdint>

namespace vostrel {

/// Every clock of the process. Seconds, unless a name says otherwise.
class Time {
 public:
  static constexpr int kFixedClockRate = 30;

  /// From now on every frame lasts 1/30 s on every clock, and no clock moves within a frame. Call it before any is
  /// read.
  static void UseFixedClock();
  static bool isFixedClock();

  /// How many frames have begun.
  static int64_t frameCount();

  /// The length of the last frame times the time scale. A stall counts as a third of a second at most.
  static float deltaTime();
  static float unscaledDeltaTime();
  /// The sums of those, as of this frame's beginning.
  static double time();
  static double unscaledTime();

  static float timeScale();
  /// Takes effect with the next frame. It is kept within 0..100.
  static void SetTimeScale(float scale);

  /// The scaled time between fixed steps.
  static void SetFixedDeltaTime(float seconds);

  /// These two run on within a frame and during a pause, and any thread may read them.
  /// Since the clock was first read; it never goes back.
  static int64_t steadyMilliseconds();
  /// The calendar's time. The fixed clock starts it at 2025-01-01 00:00 UTC.
  static int64_t unixMilliseconds();

 private:
  friend bool RunFrame();

  static void BeginFrame();
  /// Uses up one fixed step, if one is due.
  static bool TakeFixedStep();
};

/// While one of these lives, something outside the process is being waited for, and a run on the fixed clock keeps
/// real-time pace. Any thread may hold one.
class RealTimeHold {
 public:
  RealTimeHold();
  ~RealTimeHold();
  RealTimeHold(const RealTimeHold&) = delete;
  RealTimeHold& operator=(const RealTimeHold&) = delete;

  static bool isHeld();
};

/// The room that is left for rounding when a sum of frame times is compared with a duration, so that 0.2 s is 6 frames
/// of 1/30 s and not 7.
inline constexpr double kTimeTolerance = 1e-5;

}  // namespace vostrel
