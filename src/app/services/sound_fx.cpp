/*
 * Drives one audio source per sound instance and returns the instance to its sound's idle heap
 * once a play is over. `SoundFx` keeps its state as flags and settings and hands them to its
 * `SoundAgent` in `Play`, which does nothing until an agent has been set. A play that does not
 * loop ends through a repeating timer or `Stop`, a looping one only through `Stop`. Both ways lead
 * to `Release`, which alone fills the heap.
 */
#include "app/services/sound_fx.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "app/services/time_mgr.h"
#include "core/time/timer_heap.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

constexpr int kCompletionCheckInterval = 50;

}  // namespace

SoundAgent* SoundAgent::Create(std::string assetPath, std::string assetName, std::shared_ptr<AudioClip> clip,
                               Transform* listener) {
  SoundAgent* agent = ObjPool::Get<SoundAgent>();
  agent->Init(std::move(assetPath), std::move(assetName), std::move(clip), listener);
  return agent;
}

void SoundAgent::Init(std::string assetPath, std::string assetName, std::shared_ptr<AudioClip> clip,
                      Transform* listener) {
  _assetPath = std::move(assetPath);
  _assetName = std::move(assetName);
  _length = CeilToInt(clip->length() * 1000);
  SceneObject* object = SceneObject::Create("audio", listener);
  // Music that starts before there is a listener must outlast the scene too.
  object->MakePersistent();
  _audioSource = object->AddComponent<AudioSource>();
  _audioSource->SetClip(std::move(clip));
}

void SoundAgent::PlayDelayed(int delay) {
  if (_audioSource) _audioSource->Play(static_cast<float>(delay) * 0.001f);
}

void SoundAgent::SetDuration(float duration) {
  // A 2-second clip with a duration of 4 plays at pitch 0.5. `length()` stays at the clip's own
  // 2000, so the completion check can come before the end and has to repeat.
  if (_audioSource) _audioSource->SetPitch(duration > 0 ? _audioSource->clip()->length() / duration : 1);
}

void SoundAgent::Pause() {
  if (_audioSource) _audioSource->Pause();
}

void SoundAgent::Resume() {
  if (_audioSource) _audioSource->Resume();
}

void SoundAgent::Stop() {
  if (_audioSource) _audioSource->Stop();
}

void SoundAgent::SetLoop(bool isLoop) {
  if (_audioSource) _audioSource->SetLoop(isLoop);
}

void SoundAgent::SetPriority(int priority) {
  if (_audioSource) _audioSource->SetPriority(priority);
}

void SoundAgent::SetVolume(float volume) {
  if (_audioSource) _audioSource->SetVolume(volume);
}

void SoundAgent::SetEnable(bool isEnable) {
  if (_audioSource) _audioSource->SetEnabled(isEnable);
}

void SoundAgent::SetPlayPos(Vector3 pos) {
  if (_audioSource) _audioSource->transform()->SetPosition(pos);
}

void IdleSoundFxs::Add(int index) {
  _indexes.push_back(index);
  // `greater` turns the standard max-heap into one with the lowest index on top: 3, 1, 2 come out
  // as 1, 2, 3.
  std::ranges::push_heap(_indexes, std::greater());
}

int IdleSoundFxs::TakeFirst() {
  if (_indexes.empty()) return -1;
  std::ranges::pop_heap(_indexes, std::greater());
  const int index = _indexes.back();
  _indexes.pop_back();
  return index;
}

SoundFx::SoundFx(int index, int id, int soundId, IdleSoundFxs* idle)
    : _index(index), _id(id), _soundId(soundId), _idle(idle) {
  SetFlag(IsUsed);
}

void SoundFx::SetVolume(float volume) {
  // Kept even while nothing plays, because `Play` applies it.
  _volume = volume;
  if (isPlaying()) _soundAgent->SetVolume(volume);
}

void SoundFx::SetSoundAgent(SoundAgent* agent) {
  _soundAgent = agent;
  SetFlag(IsLoaded);
}

void SoundFx::SetPlayPos(Vector3 pos) {
  SetFlag(IsPlayPos);
  _pos = {pos.x, 0, pos.z};
}

void SoundFx::Play() {
  if (!isLoaded() || isPlaying()) return;
  SetFlag(IsPlaying);
  _soundAgent->SetLoop(isLoop());
  _soundAgent->SetPriority(priority);
  if (isPlayPos()) _soundAgent->SetPlayPos(_pos);
  _soundAgent->SetVolume(_volume);
  _soundAgent->SetDuration(duration);
  _soundAgent->SetEnable(true);
  _soundAgent->PlayDelayed(delay);
  if (isLoop()) return;
  _playTime = TimeMgr::clientStartup();
  StartTimer(std::int64_t{delay} + _soundAgent->length());
}

void SoundFx::Pause() {
  if (isPause() || !isPlaying()) return;
  SetFlag(IsPause);
  _soundAgent->Pause();
  // The completion check asks only whether the source plays, so left running it could take the
  // pause for the end and free the instance.
  CancelTimer();
}

void SoundFx::Resume() {
  if (!isPause()) return;
  RemoveFlag(IsPause);
  _soundAgent->Resume();
  // A clip of 2000 milliseconds that began at 10000 and resumes at 10500 is checked after 1500.
  if (!isLoop()) StartTimer(_soundAgent->length() + _playTime - TimeMgr::clientStartup());
}

void SoundFx::Stop() {
  // A loaded instance that is not playing is already free, or its completion timer has yet to free
  // it. One still waiting for its clip goes on to `Release`, and losing `IsUsed` there keeps the
  // arriving clip from playing it.
  if (isLoaded() && !isPlaying()) return;
  if (isLoaded()) _soundAgent->Stop();
  CancelTimer();
  RemoveFlag(IsPause);
  RemoveFlag(IsPlaying);
  Release();
}

void SoundFx::Update() {
  // The idle heap is left alone here, since the completion timer still does the release.
  if (isPlaying() && !isLoop() && !isPause() && !_soundAgent->isPlaying()) RemoveFlag(IsPlaying);
}

void SoundFx::StartTimer(std::int64_t firstDelay) {
  // A long pause can make the remaining time negative, which becomes 0; the interval then spaces
  // the checks until the source has stopped.
  _timerId = StaticTimerHeap::AddMillisecondTimer(static_cast<int>(Clamp<std::int64_t>(firstDelay, 0, INT_MAX)),
                                                  kCompletionCheckInterval, {this, &SoundFx::_OnPlayComplete});
}

void SoundFx::CancelTimer() {
  if (_timerId != 0) StaticTimerHeap::RemoveTimer(std::exchange(_timerId, 0));
}

void SoundFx::_OnPlayComplete() {
  if (_soundAgent->isPlaying()) return;
  _soundAgent->SetEnable(false);
  CancelTimer();
  Release();
  RemoveFlag(IsPlaying);
  if (isPlayPos()) _soundAgent->ResetPlayPos();
}

void SoundFx::Release() {
  // This test keeps an index from entering the heap twice, which would give one instance to two
  // plays at once.
  if (!isUsed()) return;
  RemoveFlag(IsUsed);
  if (_idle) _idle->Add(_index);
}

}  // namespace vostrel
