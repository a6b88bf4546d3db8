#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace vostrel {

enum class PlayState { None, Play, Stop, Pause };
enum class PlayType { Once, Loop };

/// Plays a numbered sequence of sprite names; the derived class shows them. An empty range shows nothing.
class TPFrameAnim : public Component {
 public:
  /// Goes on from the second frame, since the first is showing. Does nothing while playing.
  virtual void Play();
  /// Goes back to the first frame.
  virtual void Stop();
  PlayState playState() const { return _playState; }

  void Fields(FieldList& fields) override;

  PlayType playType = PlayType::Loop;
  std::string prefix;
  /// Both ends are included.
  int beginIndex = 0;
  int endIndex = 0;
  /// Frames a second.
  int playFrames = 10;
  bool playOnAwake = true;

 protected:
  virtual void SetSpriteName(std::string_view name) = 0;

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnUpdate() override;

 private:
  void _ShowFrame(int64_t index);

  float _interval = 0.1f;
  float _time = 0;
  /// The number of the next frame to show.
  int64_t _currentIndex = 0;
  PlayState _playState = PlayState::None;
  std::string _frameName;
};

}  // namespace vostrel
