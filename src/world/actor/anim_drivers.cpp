/*
 * Drives a model through the Animator on its root object, and without one answers with false, 0 or
 * a speed of 1. Playing and querying by name go through _FindLayer, which tries the layers in
 * order. The animator is looked up at each model load and dropped on reuse.
 */
#include "world/actor/anim_drivers.h"

#include <algorithm>

#include "engine/render/animator.h"
#include "engine/render/sorting.h"
#include "res/pools/gobject.h"
#include "world/actor/battle_actor.h"

namespace vostrel {

void EngineAnim::OnEntityGoLoaded(GObject& go) {
  _animator = go.object()->GetComponent<Animator>();
  // Names that the former model lacked may exist in the new one.
  _missingAnims.clear();
}

bool EngineAnim::PlayAnim(std::string_view aniName, float speed, float t) {
  if (!_animator) return false;
  if (aniName.empty()) {
    Log::Err("Play anim failed，aniName is null or empty!");
    return false;
  }
  const int layer = _FindLayer(aniName);
  // This error line comes at each failed call, unlike the one in _FindLayer.
  if (layer < 0) {
    Log::Err("Play anim failed，anim is not found：modelId = {0}, aniName = {1}", modelId(), aniName);
    return false;
  }
  _animator->SetSpeed(speed);
  _animator->Play(aniName, layer, t);
  return true;
}

void EngineAnim::SetAnimSpeed(float speed) {
  if (_animator) _animator->SetSpeed(speed);
}

bool EngineAnim::IsPlayingAnim(std::string_view aniName) {
  return _animator && _animator->IsCurrentState(_FindLayer(aniName), aniName);
}

float EngineAnim::GetCurrentNormalizedTime(int layer) const { return _animator ? _animator->NormalizedTime(layer) : 0; }

float EngineAnim::GetAnimSpeed() const { return _animator ? _animator->speed() : 1; }

void EngineAnim::SetAnimationEnabled(bool enabled) {
  if (_animator) _animator->SetEnabled(enabled);
}

// Needs an animator, which both callers test first. A state on layers 1 and 2 gives 1.
int EngineAnim::_FindLayer(std::string_view aniName) {
  for (int layer = 0; layer < _animator->layerCount(); ++layer) {
    if (_animator->HasState(layer, aniName)) return layer;
  }
  if (std::ranges::find(_missingAnims, aniName) == _missingAnims.end()) {
    _missingAnims.emplace_back(aniName);
    Log::Err("Anim is not found：modelId = {0}, aniName = {1}", modelId(), aniName);
  }
  return -1;
}

void EngineAnim::OnReuse() {
  ActorEntity::OnReuse();
  _animator = nullptr;
}

void ActorSprite::InitSorting(BattleActor& actor, std::string_view layer, int order) {
  // The group sits on the actor, so a call after a change of model finds it again and only sets
  // its values.
  auto* group = actor.GetOrAddComponent<SortingGroup>();
  if (!group) return;
  group->SetSortingLayerName(layer);
  group->SetSortingOrder(order);
}

}  // namespace vostrel
