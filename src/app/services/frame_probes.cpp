/*
 * Three independent probes add up frame times until about a second has passed. Two write their
 * result to a text, if one is set; `FpsSample` only stores its rate and splits a frame that
 * crosses the second's end.
 */
#include "app/services/frame_probes.h"

#include <cmath>

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/text/game_text.h"
#include "engine/host/device.h"
#include "engine/loop/time.h"
#include "engine/lua/lua_state.h"
#include "net/ping_helper.h"

namespace vostrel {
namespace {

constexpr std::string_view kDebugFormat =
    "<color=#CD7522>Engine:<size=30>{0} / {1}M</size></color>\n"
    "<color=#CD7522>Scripts:<size=30>{2} / {3}M</size></color>\n"
    "<color=#CD7522>Ping:<size=30>{4}</size></color>";

std::string FpsText(int fps) {
  // Green from 20 up, yellow from 10 to 19, red below 10.
  return Format(FPSStatsistics::DISPLAY, fps >= 20 ? "00ff00" : fps < 10 ? "ff0000" : "ffff00", fps);
}

size_t Megabytes(size_t bytes) { return bytes >> 20; }

}  // namespace

void FPSStatsistics::Update() {
  ++_fpsAccumulator;
  _passTime += Time::deltaTime();
  if (_passTime <= FPS_MEASURING_DELTA) return;
  const int fps = SaturatingInt(std::nearbyint(static_cast<float>(_fpsAccumulator) / _passTime));
  _fpsAccumulator = 0;
  _passTime = 0;
  if (!textFps) return;
  // This also guards the index into `_cacheFps`, whose slots are filled on first use. Higher rates
  // are formatted each time.
  if (fps >= MAX_CACHE_NUM) return textFps->SetText(FpsText(fps));
  if (_cacheFps[fps].empty()) _cacheFps[fps] = FpsText(fps);
  textFps->SetText(_cacheFps[fps]);
}

void FpsSample::Sample() {
  const float deltaTime = Time::deltaTime();
  const float rest = 1 - _passTime;
  if (deltaTime > rest + MS_EPSILON) {
    // With 0.99 s passed, a frame of 0.04 s has 0.01 s left in this second: 0.25 of it counts
    // here, and 0.75 frames and 0.03 s open the next.
    const float part = rest / deltaTime;
    _lastFps = _fpsAccumulator + part;
    _fpsAccumulator = 1 - part;
    _passTime = deltaTime - rest;
    return;
  }
  _fpsAccumulator += 1;
  _passTime += deltaTime;
  // A frame that ends within the tolerance of the full second closes it whole, with nothing
  // carried over.
  if (_passTime > 1 - MS_EPSILON) {
    _lastFps = _fpsAccumulator;
    _fpsAccumulator = _passTime = 0;
  }
}

void FpsSample::_ResumeFpsRecord() {
  if (!_pauseFpsRecord) return;
  _pauseFpsRecord = false;
  // The part of a second counted before the pause is dropped, so it cannot mix with frames after
  // it.
  _fpsAccumulator = _passTime = 0;
}

void DebugStatsistics::Update(float deltaTime) {
  _nextUpdateTime += deltaTime;
  if (_nextUpdateTime < 1) return;
  // The excess over a second is dropped, so updates are at least one second apart.
  _nextUpdateTime = 0;
  if (!textDebug) return;
  const HeapSize native = Device::nativeHeap();
  // The script heap grows and shrinks with its use, so its size is what is in use.
  const size_t scripts = Megabytes(LuaState::heapBytes());
  textDebug->SetText(Format(kDebugFormat, Megabytes(native.free), Megabytes(native.reserved), scripts, scripts,
                            PingHelper::latency()));
}

}  // namespace vostrel
