/*
 * Keeps the process's clocks. BeginFrame advances them once a frame and adds the scaled time to
 * what is owed to fixed steps, which TakeFixedStep pays off one step at a time. On the fixed clock
 * everything follows from the frame count.
 */
#include "engine/loop/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/math/scalar.h"

namespace vostrel {
namespace {

constexpr double kLongestFrame = 1.0 / 3;
constexpr int64_t kFixedClockEpoch = 1'735'689'600'000;

constinit struct {
  // These three are atomic because other threads may read the millisecond clocks and hold real
  // time; the rest is plain.
  std::atomic<bool> fixed = false;
  std::atomic<int64_t> frames = 0;
  std::atomic<int> realTimeHolds = 0;
  double frameBegan = 0;
  double delta = 0;
  double unscaledDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  double owedToFixedSteps = 0;
  float scale = 1;
  float fixedDelta = 0.02f;
} clocks;

double RealSeconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void Time::UseFixedClock() { clocks.fixed = true; }
bool Time::isFixedClock() { return clocks.fixed; }
int64_t Time::frameCount() { return clocks.frames; }
float Time::deltaTime() { return static_cast<float>(clocks.delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(clocks.unscaledDelta); }
double Time::time() { return clocks.time; }
double Time::unscaledTime() { return clocks.unscaledTime; }
float Time::timeScale() { return clocks.scale; }
void Time::SetTimeScale(float scale) { clocks.scale = Clamp(scale, 0.0f, 100.0f); }
// Must stay above 0, or TakeFixedStep would say yes without end while time moves.
void Time::SetFixedDeltaTime(float seconds) { clocks.fixedDelta = Clamp(seconds, 0.001f, 10.0f); }

int64_t Time::steadyMilliseconds() {
  // Worked out from the count each time, so rounding does not add up: frames 1, 2 and 3 give 33,
  // 66 and 100.
  return clocks.fixed ? clocks.frames * 1000 / kFixedClockRate : static_cast<int64_t>(RealSeconds() * 1000);
}

int64_t Time::unixMilliseconds() {
  if (clocks.fixed) return kFixedClockEpoch + steadyMilliseconds();
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

void Time::BeginFrame() {
  const double now = clocks.fixed ? 0 : RealSeconds();
  const bool isMeasured = !clocks.fixed && clocks.frames > 0;
  clocks.unscaledDelta = isMeasured ? now - clocks.frameBegan : 1.0 / kFixedClockRate;
  // Only scaled time is capped. A stall of 2 s at scale 1 adds a third of a second here and 2 s to
  // the unscaled time.
  clocks.delta = std::min(clocks.unscaledDelta, kLongestFrame) * clocks.scale;
  clocks.frameBegan = now;
  clocks.unscaledTime += clocks.unscaledDelta;
  clocks.time += clocks.delta;
  clocks.owedToFixedSteps += clocks.delta;
  ++clocks.frames;
}

bool Time::TakeFixedStep() {
  // Steps of 0.02 s in frames of 1/30 s come as 1, 2 and 2. None is due during a pause, even if
  // the step has been made shorter than what is still owed.
  if (clocks.delta == 0 || clocks.owedToFixedSteps + kTimeTolerance < clocks.fixedDelta) return false;
  clocks.owedToFixedSteps -= clocks.fixedDelta;
  // A float step is a hair longer than the frames that fill it; owing that hair would slip a frame in the end.
  clocks.owedToFixedSteps = std::max(clocks.owedToFixedSteps, 0.0);
  return true;
}

RealTimeHold::RealTimeHold() { ++clocks.realTimeHolds; }
RealTimeHold::~RealTimeHold() { --clocks.realTimeHolds; }
bool RealTimeHold::isHeld() { return clocks.realTimeHolds > 0; }

}  // namespace vostrel
