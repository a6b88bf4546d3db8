/*
 * Turns a sound id into a playing instance and gives the caller a unique id to stop it by. `Play`
 * looks up the table row, takes an idle instance or makes one, configures it, and starts it at
 * once or when its clip has loaded. The instances and the clip of each sound id are shared state,
 * so later plays reuse both. `Init` comes first: it creates the listener and sets the volumes, and
 * sounds other than music are refused while theirs is not above 0.
 */
#include "app/services/sound_mgr.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>

#include "app/services/sound_fx.h"
#include "config/tables/scene_tables.h"
#include "config/tables/settings_tables.h"
#include "core/entity/id_utility.h"
#include "core/log/log.h"
#include "core/settings/game_prefs.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/immortal.h"
#include "engine/scene/scene_object.h"
#include "res/load/res_mgr.h"

namespace vostrel {
namespace {

constexpr int kRefused = -1;
constexpr float kOwnLength = -1;
constexpr int kSoundVolumeSetting = 1;
constexpr int kMusicVolumeSetting = 2;

using SoundRow = std::shared_ptr<const SoundCfg>;

/// All that is kept for one sound id. Nothing is ever removed, so references stay valid.
struct Sound {
  // A deque, because growing it at the end leaves earlier elements in place; `id2Sounds` and
  // running timers point to them.
  std::deque<SoundFx> instances;
  IdleSoundFxs idle;
  std::shared_ptr<AudioClip> clip;
  bool isLoading = false;
};

struct SoundState {
  float soundVolume = -1;
  float musicVolume = -1;
  Weak<Transform> listener;
  std::unordered_map<int, Sound> sounds;
  std::unordered_map<int, SoundFx*> id2Sounds;
};

SoundState& State() { return Immortal<SoundState>(); }

float StoredVolume(int settingId) {
  const auto setting = GameSetCfgMgr::GetById(settingId);
  return setting ? SaveHelper::GetFloat(setting->field, setting->defVal) : 1;
}

/// The first free instance in the order of their making, or a new one.
SoundFx& AllocSoundFx(Sound& sound, int soundId) {
  if (const int index = sound.idle.TakeFirst(); index >= 0) {
    SoundFx& fx = sound.instances[index];
    // A reused instance keeps its unique id, which belongs to the instance and not to one play.
    fx.SetFlag(SoundFx::IsUsed);
    return fx;
  }
  SoundFx& fx =
      sound.instances.emplace_back(std::ssize(sound.instances), IdUtility::GetUniqueId(), soundId, &sound.idle);
  State().id2Sounds[fx.uniqueId()] = &fx;
  return fx;
}

/// Plays an instance that has never played, or frees it when there is no clip.
void PlayNewSoundFx(std::shared_ptr<AudioClip> clip, SoundFx& fx, const SoundCfg& row) {
  if (!clip) return fx.Stop();
  fx.SetSoundAgent(SoundAgent::Create(row.assetPath, row.assetName, std::move(clip), State().listener.get()));
  fx.Play();
}

void OnAsyncLoaded(const std::shared_ptr<AudioClip>& clip, const SoundCfg& row) {
  Sound& sound = State().sounds[row.id];
  sound.isLoading = false;
  // A failed load stores nothing, so a later play asks again.
  if (clip) sound.clip = clip;
  // One load serves every instance that was waiting; those stopped in the meantime have lost
  // `IsUsed` and are skipped.
  for (SoundFx& fx : sound.instances) {
    if (fx.isUsed() && !fx.isLoaded()) PlayNewSoundFx(clip, fx, row);
  }
}

void LoadAndPlay(Sound& sound, SoundFx& fx, const SoundRow& row) {
  if (fx.isLoaded()) return fx.Play();
  if (!sound.clip && fx.isAsync()) {
    // Only the first waiting play starts a load; the rest are picked up by `OnAsyncLoaded`.
    if (std::exchange(sound.isLoading, true)) return;
    ResMgr::LoadAssetAsync<AudioClip>(row->assetPath, row->assetName,
                                      [row](std::shared_ptr<AudioClip> clip) { OnAsyncLoaded(clip, *row); });
    return;
  }
  // A synchronous play does not wait for a load that is under way. It fetches the clip itself, and
  // the waiting instances still start when theirs arrives.
  if (!sound.clip) sound.clip = ResMgr::LoadAsset<AudioClip>(row->assetPath, row->assetName).GetAsset();
  PlayNewSoundFx(sound.clip, fx, *row);
}

int Play(int soundId, float duration, std::optional<Vector3> pos, bool isAsync) {
  if (soundId <= 0) return kRefused;
  const SoundRow row = SoundCfgMgr::TryGetById(soundId);
  if (!row) {
    Log::Err<SoundMgr>("Sound id is error:{0}", soundId);
    return kRefused;
  }
  SoundState& state = State();
  // Written as a negation so that a volume that is not a number is refused as well. Music passes
  // even at 0, since `SetMusicVolume` can make it audible later.
  if (!row->isMusic && !(state.soundVolume > 0)) return kRefused;

  Sound& sound = state.sounds[soundId];
  SoundFx& fx = AllocSoundFx(sound, soundId);
  fx.duration = duration;
  fx.delay = row->delayTime;
  fx.priority = row->priority;
  fx.soundType = row->isMusic ? SoundMgr::SoundType::Music : SoundMgr::SoundType::Sound;
  fx.SetVolume(row->isMusic ? state.musicVolume : state.soundVolume);
  fx.SetFlag(SoundFx::IsAsync, isAsync);
  fx.SetFlag(SoundFx::IsLoop, row->isLoop);
  // A reused instance still carries the last play's flags, so this one is cleared before it may be
  // set again.
  fx.RemoveFlag(SoundFx::IsPlayPos);
  if (pos) fx.SetPlayPos(*pos);
  LoadAndPlay(sound, fx, row);
  // The id comes back even when the clip could not be loaded and the instance is already free.
  return fx.uniqueId();
}

template <class Test>
bool IsNonePlaying(int soundId, Test test) {
  // Uses `find` rather than `[]`, so that asking about a sound that was never played adds no
  // entry.
  const auto found = State().sounds.find(soundId);
  if (found == State().sounds.end()) return true;
  const std::deque<SoundFx>& instances = found->second.instances;
  // A paused instance still counts as playing; one that waits for its clip does not.
  return std::none_of(instances.begin(), instances.end(), [&](auto& fx) { return fx.isPlaying() && test(fx); });
}

}  // namespace

void SoundMgr::Init() {
  SceneObject* root = SceneObject::Create("Sounds");
  root->MakePersistent();
  root->AddComponent<AudioListener>();
  State().listener = root->transform();
  SetSoundVolume(StoredVolume(kSoundVolumeSetting));
  SetMusicVolume(StoredVolume(kMusicVolumeSetting));
}

int SoundMgr::PlaySound(int soundId, bool isAsync) { return PlaySound(soundId, kOwnLength, isAsync); }

int SoundMgr::PlaySound(int soundId, float duration, bool isAsync) {
  return Play(soundId, duration, std::nullopt, isAsync);
}

int SoundMgr::PlaySoundAtPos(int soundId, Vector3 pos, bool isAsync) { return Play(soundId, kOwnLength, pos, isAsync); }

void SoundMgr::StopSound(int uniqueId) {
  if (const auto found = State().id2Sounds.find(uniqueId); found != State().id2Sounds.end()) found->second->Stop();
}

// Affects later plays only, whereas a new music volume also reaches the music that is playing.
void SoundMgr::SetSoundVolume(float val) { State().soundVolume = val; }

void SoundMgr::SetMusicVolume(float val) {
  State().musicVolume = val;
  for (const auto& [id, fx] : State().id2Sounds) {
    if (fx->soundType == SoundType::Music) fx->SetVolume(val);
  }
}

bool SoundMgr::_CheckPlay(int soundId) {
  // Plays at a position do not count here, and the overload with a position counts nothing else.
  return IsNonePlaying(soundId, [](const SoundFx& fx) { return !fx.isPlayPos(); });
}

bool SoundMgr::_CheckPlay(int soundId, Vector3 pos) {
  return IsNonePlaying(soundId, [&](const SoundFx& fx) { return fx.isPlayPos() && fx.IsSamePos(pos); });
}

}  // namespace vostrel
