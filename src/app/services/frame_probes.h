#pragma once

// Measures of the frame rate and of memory, for a debug display. Each is updated once a frame by whoever shows it.

#include <array>
#include <string>
#include <string_view>

#include "core/pools/singleton.h"
#include "engine/base/weak.h"

namespace vostrel {

class GameText;

/// Shows the frame rate, about once a second, in green, yellow or red.
class FPSStatsistics {
 public:
  static constexpr float FPS_MEASURING_DELTA = 1.0f;
  static constexpr int MAX_CACHE_NUM = 200;
  static constexpr std::string_view DISPLAY = "<color=#{0}>{1} FPS</color>";

  void Update();

  Weak<GameText> textFps;

 private:
  std::array<std::string, MAX_CACHE_NUM> _cacheFps;
  int _fpsAccumulator = 0;
  float _passTime = 0;
};

/// Counts the frames of each whole second. A frame across a second's end is shared between the two.
class FpsSample : public Singleton<FpsSample> {
 public:
  static constexpr float MS_EPSILON = 0.001f;

  void Sample();
  float lastFps() const { return _lastFps; }
  /// Tells the caller not to sample.
  bool isPauseRecord() const { return _pauseFpsRecord; }

  void _PauseFpsRecord() { _pauseFpsRecord = true; }
  /// Restarts the count, if it was paused.
  void _ResumeFpsRecord();
  void _GamePause() { _PauseFpsRecord(); }
  void _GameResume() { _ResumeFpsRecord(); }
  void _ExitSceneBegin(int) { _PauseFpsRecord(); }
  void _EnterSceneEnd(int) { _ResumeFpsRecord(); }

 private:
  float _lastFps = 0;
  float _fpsAccumulator = 0;
  float _passTime = 0;
  bool _pauseFpsRecord = false;
};

/// Shows the native and the script heap and the ping, once a second.
class DebugStatsistics {
 public:
  void Update(float deltaTime);

  Weak<GameText> textDebug;

 private:
  float _nextUpdateTime = 0;
};

}  // namespace vostrel
