/*
 * Turns component events and calls into mixer voices, while each source counts down its own play
 * time. `Play` goes through an optional delay to `Sound`, which starts the voice, and `OnUpdate`
 * then ends the play or begins the next loop. The setters store a value first and pass all
 * settings on, so they also work with no voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<AudioListener, AudioSource> kRegistration{"AudioListener", "AudioSource"};

constexpr float kLowestPitch = 0.01f;

}  // namespace

void AudioListener::OnEnable() { Mixer::SetMuted(false); }

void AudioListener::OnDisable() { Mixer::SetMuted(true); }

void AudioListener::OnApplicationPause(bool paused) {
  // A disabled listener has muted the mixer already, and the end of a pause must not undo that.
  if (isActiveAndEnabled()) Mixer::SetMuted(paused);
}

void AudioSource::Fields(FieldList& fields) {
  fields("clip", _clip);
  fields("volume", _settings.volume);
  fields("pitch", _settings.pitch);
  fields("loop", _settings.loop);
  fields("priority", _settings.priority);
  fields("playOnEnable", _playOnEnable);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // Written so that NaN fails the comparison and becomes 0.
  _settings.volume = volume > 0 ? std::min(volume, 1.0f) : 0;
  Mixer::Change(_voice, _settings);
}

void AudioSource::SetPitch(float pitch) {
  _settings.pitch = pitch > kLowestPitch ? pitch : kLowestPitch;
  Mixer::Change(_voice, _settings);
}

void AudioSource::SetLoop(bool loop) {
  _settings.loop = loop;
  Mixer::Change(_voice, _settings);
}

void AudioSource::SetPriority(int priority) {
  _settings.priority = priority;
  Mixer::Change(_voice, _settings);
}

void AudioSource::Play(float delaySeconds) {
  Stop();
  if (!_clip || !isActiveAndEnabled()) return;
  _state = State::Delayed;
  _secondsLeft = delaySeconds;
  _startFrame = Time::frameCount();
  // A zero, negative or NaN delay starts the sound at once.
  if (!(delaySeconds > 0)) Sound();
}

void AudioSource::Sound() {
  _state = State::Sounding;
  _secondsLeft = _clip->length();
  // The id is 0 if no voice was to be had. The source still counts down as if heard, and the mixer
  // ignores the 0.
  _voice = Mixer::Start(_clip, _settings);
}

void AudioSource::Pause() {
  _settings.paused = _state != State::Stopped;
  Mixer::Change(_voice, _settings);
}

void AudioSource::Resume() {
  _settings.paused = false;
  Mixer::Change(_voice, _settings);
}

void AudioSource::Stop() {
  Mixer::Stop(std::exchange(_voice, 0));
  _state = State::Stopped;
  _settings.paused = false;
}

void AudioSource::OnEnable() {
  // Stored values have not been through the setters.
  SetVolume(_settings.volume);
  SetPitch(_settings.pitch);
  if (_playOnEnable) Play();
}

void AudioSource::OnUpdate() {
  // The time of the frame in which the play began had passed before it.
  if (!isPlaying() || Time::frameCount() == _startFrame) return;
  // The rest is kept at pitch 1, so at pitch 2 a frame of 0.1 s uses up 0.2 s of the clip. A delay
  // passes in plain seconds.
  _secondsLeft -= Time::unscaledDeltaTime() * (_state == State::Sounding ? _settings.pitch : 1);
  if (_secondsLeft > kTimeTolerance) return;
  if (_state == State::Delayed) {
    Sound();
  } else if (_settings.loop) {
    // Keeps the overshoot, even of several rounds: for a 2 s clip, -4.5 leaves -0.5 and so 1.5 s
    // to go.
    _secondsLeft = _clip->length() + std::fmod(_secondsLeft, _clip->length());
  } else {
    // The voice is left to finish: a device runs a little behind the clock.
    _state = State::Stopped;
  }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace vostrel
