/*
 * Plays one state per layer and poses the objects below by that state's clip. `PreparePlaybacks`
 * gives each layer its playback, `SetState` chooses what it plays, and `Step` moves time on and
 * writes the pose. `Play` only changes the choice; the next `Step` undoes the old pose and applies
 * the new one. Layers are applied in rising order, so a later layer wins where two write the same
 * property.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

const ComponentRegistration<Animator> kRegistration{"Animator"};

bool IsFullName(std::string_view text, std::string_view layer, std::string_view state) {
  // "Base.Run" fits layer "Base" and state "Run": 4 + 1 + 3 = 8 characters. The size is compared
  // first, which keeps the index of the dot in range.
  return text.size() == layer.size() + 1 + state.size() && text.starts_with(layer) && text[layer.size()] == '.' &&
         text.ends_with(state);
}

}  // namespace

void AnimatorState::Fields(FieldList& fields) {
  fields("name", name);
  fields("clip", clip);
  fields("speed", speed);
}

void AnimatorLayer::Fields(FieldList& fields) {
  fields("name", name);
  fields("states", states);
  fields("defaultState", defaultState);
}

std::string_view Animator::LayerName(int layer) const {
  return layer >= 0 && layer < layerCount() ? std::string_view(_layers[layer].name) : std::string_view();
}

bool Animator::IsCurrentState(int layer, std::string_view state) const {
  const int index = FindState(layer, state);
  // Before any playback exists, the state that the layer would start in counts as current.
  return index >= 0 && index == (_playbacks.empty() ? DefaultState(layer) : _playbacks[layer].state);
}

float Animator::NormalizedTime(int layer) const {
  // Time is not wrapped, so 2.25 means a quarter into the third pass.
  return layer >= 0 && layer < std::ssize(_playbacks) ? static_cast<float>(_playbacks[layer].normalizedTime) : 0;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int index = FindState(layer, state);
  if (index < 0 || !object()->activeInHierarchy()) return false;
  // `SetState` indexes the playbacks, so they must exist first.
  PreparePlaybacks();
  SetState(layer, index);
  _playbacks[layer].normalizedTime = normalizedTime;
  return true;
}

void Animator::Fields(FieldList& fields) {
  fields("layers", _layers);
  fields("speed", _speed);
}

// An instance is made ahead of its use, so its first play in a busy moment needs no memory.
void Animator::OnFieldsFilled() {
  SteppedComponent::OnFieldsFilled();
  PreparePlaybacks();
}

void Animator::OnDisable() {
  SteppedComponent::OnDisable();
  for (int layer = 0; layer < std::ssize(_playbacks); ++layer) {
    // `posedState` is left alone, so the first `Step` after enabling again can still undo the old
    // pose.
    SetState(layer, DefaultState(layer));
    _playbacks[layer].normalizedTime = 0;
  }
}

void Animator::Step(float seconds) {
  PreparePlaybacks();
  // All undoing comes first, or a higher layer's would wipe out a lower layer's pose.
  for (int layer = layerCount() - 1; layer >= 0; --layer) {
    Playback& playback = _playbacks[layer];
    // Notes the state about to be posed and takes the one posed last; only a change between them
    // needs undoing.
    const int posed = std::exchange(playback.posedState, playback.state);
    if (posed < 0 || posed == playback.state) continue;
    if (const auto& clip = _layers[layer].states[posed].clip) playback.bindings[posed].Undo(*clip);
  }
  for (int layer = 0; layer < layerCount(); ++layer) {
    Playback& playback = _playbacks[layer];
    if (playback.state < 0) continue;
    // The rate is the speed divided by the length. For a clip of 2 seconds at speed 1 it is 0.5,
    // so half a second adds 0.25, which is 0.5 seconds into the clip.
    playback.normalizedTime += seconds * _speed * playback.rate;
    // A state without a clip still counts its time, as if it were one second long.
    if (!playback.clip) continue;
    const float time = playback.clip->TimeAfter(static_cast<float>(playback.normalizedTime * playback.length));
    playback.bindings[playback.state].Apply(*playback.clip, *transform(), time);
  }
}

int Animator::FindState(int layer, std::string_view state) const {
  if (layer < 0 || layer >= layerCount()) return -1;
  const std::vector<AnimatorState>& states = _layers[layer].states;
  for (int index = 0; index < std::ssize(states); ++index) {
    // Takes the short name or "layer.state"; the first match wins.
    if (state == states[index].name || IsFullName(state, _layers[layer].name, states[index].name)) return index;
  }
  return -1;
}

int Animator::DefaultState(int layer) const {
  if (!_layers[layer].defaultState.empty()) return FindState(layer, _layers[layer].defaultState);
  // Only layer 0 falls back to its first state. Other layers without a default stay idle, as does
  // any layer whose default names no state.
  return layer == 0 && !_layers[layer].states.empty() ? 0 : -1;
}

void Animator::PreparePlaybacks() {
  // Starts after the layers already prepared, so repeated calls leave running playbacks alone.
  for (auto layer = static_cast<int>(_playbacks.size()); layer < layerCount(); ++layer) {
    const std::vector<AnimatorState>& states = _layers[layer].states;
    Playback& playback = _playbacks.emplace_back(Playback{.bindings = std::vector<ClipBinding>(states.size())});
    for (size_t state = 0; state < states.size(); ++state) {
      if (states[state].clip) playback.bindings[state].Reserve(*states[state].clip);
    }
    SetState(layer, DefaultState(layer));
  }
}

void Animator::SetState(int layer, int state) {
  Playback& playback = _playbacks[layer];
  playback.state = state;
  // The old clip and rate stay behind, which is harmless because `Step` passes over a layer with a
  // negative state.
  if (state < 0) return;
  const AnimatorState& current = _layers[layer].states[state];
  playback.clip = current.clip.get();
  // A clip of no length counts as 1, which keeps the division below from being by 0. The
  // normalized time is left to the callers.
  playback.length = playback.clip && playback.clip->length > 0 ? playback.clip->length : 1;
  playback.rate = current.speed / playback.length;
}

}  // namespace vostrel
