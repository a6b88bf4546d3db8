#pragma once

#include <memory>

#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace vostrel {

/// Sound is heard while a listener is enabled and the application is not paused.
class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
};

/// Plays one clip at a time, at the listener. It keeps time by the unscaled clock, whether or not anything can be
/// heard. Disabling it stops it.
class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  /// Stops what is playing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return _settings.volume; }
  /// Clamped to [0, 1].
  void SetVolume(float volume);
  /// At 2 the clip is an octave higher and takes half as long.
  float pitch() const { return _settings.pitch; }
  void SetPitch(float pitch);
  bool loop() const { return _settings.loop; }
  void SetLoop(bool loop);
  /// 0 is the most important.
  int priority() const { return _settings.priority; }
  void SetPriority(int priority);

  /// True during the delay as well, and false while paused.
  bool isPlaying() const { return _state != State::Stopped && !_settings.paused; }

  /// Starts from the clip's beginning. Needs a clip and an enabled source on an active object.
  void Play(float delaySeconds = 0);
  void Pause();
  void Resume();
  void Stop();

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Delayed, Sounding };

  void Sound();

  std::shared_ptr<AudioClip> _clip;
  Mixer::VoiceSettings _settings;
  bool _playOnEnable = false;
  State _state = State::Stopped;
  double _secondsLeft = 0;  ///< Of the delay, then of the clip at pitch 1.
  Mixer::VoiceId _voice = 0;
  std::int64_t _startFrame = 0;
};

}  // namespace vostrel
