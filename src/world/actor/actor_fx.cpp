/*
 * Carries an actor's effect from Init through Start to Stop, and indexes the playing ones by
 * unique id. Init comes first, as Start does nothing without the id it obtains; a parent, position
 * or scale set between the two is in place when the instance arrives. Stop leaves the index and
 * clears the play's state, so that the object can be used again.
 */
#include "world/actor/actor_fx.h"

#include "config/tables/model_tables.h"
#include "core/scene/layer_utility.h"
#include "core/time/timer_heap.h"
#include "engine/base/numbers.h"
#include "engine/loop/tween.h"
#include "res/pools/gobject.h"
#include "world/actor/battle_actor.h"
#include "world/actor/id_index.h"

namespace vostrel {
namespace {

IdIndex<ActorFx>& PlayingFxs() { return Immortal<IdIndex<ActorFx>>(); }

}  // namespace

void ActorFx::Reserve(size_t count) { PlayingFxs().Reserve(count); }

ActorFx* ActorFx::Find(int uniqueId) { return PlayingFxs().Find(uniqueId); }

void ActorFx::StopById(int uniqueId) {
  if (ActorFx* fx = Find(uniqueId)) fx->Stop();
}

void ActorFx::Init(BattleActor& actor, std::shared_ptr<const EffectCfg> cfg) {
  if (isPlaying()) return;
  _pos = EffectOffset(*cfg, actor.height());
  _actorRef = &actor;
  Begin(std::move(cfg));
  PlayingFxs().Add(uniqueId(), *this);
}

int ActorFx::Start() {
  // Read first, because an effect that completes within the request has its id set back to 0.
  const int id = uniqueId();
  if (!isPlaying() || isLoading() || isLoaded()) return id;
  if (_fxCfg->delayTime > 0) {
    // Set for the delay too, so that a second Start adds no second timer.
    _isLoading = true;
    StaticTimerHeap::AddMillisecondTimer(_fxCfg->delayTime, 0, {this, [this] { RequestInstance(true); }});
  } else {
    RequestInstance(true);
  }
  return id;
}

void ActorFx::OnFxGOLoaded(GObject& go) {
  if (_scale.x > 0) go.trans()->SetLocalScale(_scale);
  LayerUtility::SetLayer(go.object(), _actorRef->layerName(), true);
  go.RestoreSortingGroup();
  // Tier 0 adds 1000 and tier 2 adds 3000; the 1.0 makes the sum floating point, so that it cannot
  // overflow as an int.
  go.AddSortingOrder(SaturatingInt<int>((_fxCfg->hierarchic + 1.0) * ORDER_OFFEET));
}

void ActorFx::Stop() {
  if (!isPlaying()) return;
  // Before EffectPlay::Stop, which zeroes the id used as the key.
  PlayingFxs().Remove(uniqueId());
  Tween::Cancel(std::exchange(_tweenId, 0));
  _onScaled = nullptr;
  _scale = Vector3::kZero;
  _hangNode.clear();
  EffectPlay::Stop();
}

void ActorFx::Scale(int scaleTime, Vector3 from, Vector3 to, Delegate<void(int)> onComplete) {
  if (!go()) return;
  Tween::Cancel(_tweenId);
  go()->trans()->SetLocalScale(from);
  _onScaled = std::move(onComplete);
  // The field is emptied before the call, as the callback may stop this effect, which clears it.
  const Action report{this, [this] { std::exchange(_onScaled, nullptr)(uniqueId()); }};
  _tweenId = Tween::Scale(go()->trans(), to, static_cast<float>(scaleTime) / 1000).OnComplete(report).id();
}

ActorFx& ActorFx::SetOnComplete(Action onComplete) {
  _onComplete = std::move(onComplete);
  return *this;
}

ActorFx& ActorFx::SetPos(Vector3 pos) {
  _pos = pos;
  return *this;
}

ActorFx& ActorFx::SetScale(float x, float y, float z) {
  _scale = {x, y, z};
  return *this;
}

ActorFx& ActorFx::SetEulerAngles(Vector3 degrees) {
  _eulerAngles = degrees;
  return *this;
}

ActorFx& ActorFx::SetParent(Transform* parent) {
  _parent = parent;
  if (go() && go()->trans()->parent() != parent) go()->SetParent(parent, false);
  return *this;
}

void ActorFx::HangOn(Transform* node, std::string_view hangNode) {
  SetParent(node);
  _hangNode = hangNode;
}

void ActorTimeFx::OnFxGOLoaded(GObject& go) {
  ActorFx::OnFxGOLoaded(go);
  // The time counts from the arrival, so neither the delay nor the loading shortens it.
  if (!isLoop()) StaticTimerHeap::AddMillisecondTimer(_fxCfg->time, 0, {this, &ActorTimeFx::Complete});
}

int ActorFxFlag::GetDynamincFlag() {
  static int dynamicBegin = 10000;
  return ++dynamicBegin;
}

}  // namespace vostrel
