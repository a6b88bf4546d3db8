#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/sound_mgr.h"
#include "core/entity/flag_helper.h"
#include "core/pools/obj_pool.h"
#include "engine/audio/audio_source.h"

namespace vostrel {

class Transform;

/// One audio source with its clip, on an object of its own under the listener.
class SoundAgent : public IReusableObj {
 public:
  static SoundAgent* Create(std::string assetPath, std::string assetName, std::shared_ptr<AudioClip> clip,
                            Transform* listener);
  void Init(std::string assetPath, std::string assetName, std::shared_ptr<AudioClip> clip, Transform* listener);
  void OnReuse() override {}

  const std::string& assetPath() const { return _assetPath; }
  const std::string& assetName() const { return _assetName; }
  /// The clip's, in milliseconds, rounded up.
  int length() const { return _length; }
  bool isPlaying() const { return _audioSource && _audioSource->isPlaying(); }

  void Play() { PlayDelayed(0); }
  /// In milliseconds.
  void PlayDelayed(int delay);
  /// Above 0, the seconds that the clip is to last.
  void SetDuration(float duration);
  void Pause();
  void Resume();
  void Stop();
  void SetLoop(bool isLoop);
  void SetPriority(int priority);
  void SetVolume(float volume);
  void SetEnable(bool isEnable);
  void SetPlayPos(Vector3 pos);
  void ResetPlayPos() { SetPlayPos({}); }

 private:
  std::string _assetPath;
  std::string _assetName;
  int _length = 0;
  Weak<AudioSource> _audioSource;
};

/// The instances of one sound that no play holds, by their index, so that a play takes the first of them without
/// looking at the others.
class IdleSoundFxs {
 public:
  void Add(int index);
  /// The lowest index, or -1 when every instance is taken.
  int TakeFirst();

 private:
  std::vector<int> _indexes;  ///< A heap with the lowest on top.
};

/// One instance of a table sound, used for one play after another.
class SoundFx : public IFlagHelper, public IReusableObj, public Tracked {
 public:
  enum Flags { IsUsed = 1, IsLoaded, IsPlaying, IsAsync, IsPlayPos, IsLoop, IsPause };

  /// It starts out taken. Once freed it goes into `idle`, when given.
  SoundFx(int index, int id, int soundId, IdleSoundFxs* idle = nullptr);
  void OnReuse() override {}

  int index() const { return _index; }
  int uniqueId() const { return _id; }
  int soundId() const { return _soundId; }
  /// Empty until the clip has arrived.
  std::string_view assetPath() const { return _soundAgent ? _soundAgent->assetPath() : std::string_view(); }
  std::string_view assetName() const { return _soundAgent ? _soundAgent->assetName() : std::string_view(); }

  bool isUsed() const { return IsSetFlag(IsUsed); }
  bool isLoaded() const { return IsSetFlag(IsLoaded); }
  bool isPlaying() const { return IsSetFlag(IsPlaying); }
  bool isAsync() const { return IsSetFlag(IsAsync); }
  bool isPlayPos() const { return IsSetFlag(IsPlayPos); }
  bool isLoop() const { return IsSetFlag(IsLoop); }
  bool isPause() const { return IsSetFlag(IsPause); }

  float volume() const { return _volume; }
  void SetVolume(float volume);

  void SetSoundAgent(SoundAgent* agent);
  /// The height is dropped.
  void SetPlayPos(Vector3 pos);
  bool IsSamePos(Vector3 pos) const { return _pos == pos; }

  void Play();
  void Pause();
  void Resume();
  /// Frees the instance, whether it plays or waits for its clip.
  void Stop();
  /// Notices the clip's end ahead of the completion timer.
  void Update();

  SoundMgr::SoundType soundType = SoundMgr::SoundType::None;
  int priority = 128;
  int delay = 0;        ///< Milliseconds.
  float duration = -1;  ///< Seconds; 0 or less is the clip's own length.

 private:
  void StartTimer(std::int64_t firstDelay);
  void CancelTimer();
  void _OnPlayComplete();
  void Release();

  int _index;
  int _id;
  int _soundId;
  int _timerId = 0;
  std::int64_t _playTime = 0;
  float _volume = 0.5f;
  SoundAgent* _soundAgent = nullptr;
  Vector3 _pos;
  IdleSoundFxs* _idle;
};

}  // namespace vostrel
