/*
 * Steps through sprite names made of a prefix and a number. OnWake sets the frame time and shows
 * the first frame, Play sets the next number, and OnUpdate shows it when the time is up.
 */
#include "res/render/tp_frame_anim.h"

#include <limits>

#include "engine/loop/time.h"
#include "engine/scene/fields.h"

namespace vostrel {

void TPFrameAnim::Play() {
  if (_playState == PlayState::Play) return;
  _time = 0;
  // Widened before adding, so that the largest int does not overflow.
  _currentIndex = int64_t{beginIndex} + 1;
  _playState = PlayState::Play;
}

void TPFrameAnim::Stop() {
  if (_playState == PlayState::Stop) return;
  _time = 0;
  _currentIndex = beginIndex;
  _playState = PlayState::Stop;
  _ShowFrame(beginIndex);
}

void TPFrameAnim::Fields(FieldList& fields) {
  fields("playType", playType);
  fields("prefix", prefix);
  fields("beginIndex", beginIndex);
  fields("endIndex", endIndex);
  fields("playFrames", playFrames);
  fields("playOnAwake", playOnAwake);
}

void TPFrameAnim::OnWake() {
  // Read only here, so later changes to playFrames have no effect. 10 gives 0.1 seconds; 0 gives
  // infinity, and the animation never advances.
  _interval = playFrames != 0 ? 1 / static_cast<float>(playFrames) : std::numeric_limits<float>::infinity();
  _ShowFrame(beginIndex);
}

void TPFrameAnim::OnEnable() {
  if (playOnAwake) Play();
}

void TPFrameAnim::OnUpdate() {
  if (_playState != PlayState::Play) return;
  _time += Time::deltaTime();
  if (_time + kTimeTolerance < _interval) return;
  _time = 0;
  _ShowFrame(_currentIndex++);
  if (_currentIndex <= endIndex) return;
  if (playType == PlayType::Once) {
    Stop();
  } else {
    // With a range of 1 to 3, the numbers shown run 1, 2, 3, 1.
    _currentIndex = beginIndex;
  }
}

void TPFrameAnim::_ShowFrame(int64_t index) {
  if (index > endIndex) return;
  SetSpriteName(_frameName.assign(prefix).append(std::to_string(index)));
}

}  // namespace vostrel
