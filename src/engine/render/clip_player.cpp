/*
 * Advances one clip at a time and writes its pose to the object's transform; _playing indexes both
 * the clips and their bindings, and is -1 when idle.
 */
#include "engine/render/clip_player.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<ClipPlayer> kRegistration{"ClipPlayer"};

}  // namespace

bool ClipPlayer::Play(std::string_view clipName) {
  // Null clips are skipped, and the first of several with one name wins.
  const auto found = std::ranges::find_if(_clips, [&](const auto& clip) { return clip && clip->name() == clipName; });
  if (found == _clips.end()) return false;
  _playing = static_cast<int>(found - _clips.begin());
  _time = 0;
  return true;
}

void ClipPlayer::Fields(FieldList& fields) {
  fields("clips", _clips);
  fields("playOnEnable", _playOnEnable);
}

void ClipPlayer::OnEnable() {
  SteppedComponent::OnEnable();
  // A clip already chosen through Play is not replaced.
  if (_playOnEnable && !isPlaying() && !_clips.empty() && _clips.front()) Play(_clips.front()->name());
}

void ClipPlayer::OnDisable() {
  SteppedComponent::OnDisable();
  _playing = -1;
}

void ClipPlayer::Step(float seconds) {
  if (!isPlaying()) return;
  const AnimationClip& clip = *_clips[_playing];
  _time = clip.TimeAfter(_time + seconds);
  _bindings.resize(_clips.size());
  _bindings[_playing].Apply(clip, *transform(), _time);
  // Checked after Apply, so the final pose is written before playing ends.
  if (!clip.loops && _time >= clip.length) _playing = -1;
}

}  // namespace vostrel
