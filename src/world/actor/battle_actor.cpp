/*
 * Loads an actor's model in steps and holds back what is asked of it until the model can be shown.
 * Load takes a holder and starts _LoadActorEntity, which sets _isEntityLoaded once the model is
 * there and _isShown once the wait for its appearances is over. Until then, and during a pause,
 * PlayAnim writes to the waiting fields, which _PlayWaitingAnim later hands to the holder. Effects
 * use slots that the actor keeps until it unloads, and those on model nodes are hung anew after a
 * change of model or appearance.
 */
#include "world/actor/battle_actor.h"

#include <algorithm>

#include "config/tables/model_tables.h"
#include "config/tables/projectile_tables.h"
#include "core/scene/routine_utility.h"
#include "world/actor/anim_drivers.h"

namespace vostrel {
namespace {

// Local to the actor's root: where _PlaceEntity keeps a model whose appearances are still on their
// way.
constexpr Vector3 kOutOfView{10000, 10000, 0};

// Turns the asset type into a template argument, so that ReserveHolders fills the same pool that
// TakeHolder draws from. Values other than Sprite and Spine get ActorFbx.
template <class Visit>
auto WithHolderType(ActorAssetType type, Visit visit) {
  switch (type) {
    case ActorAssetType::Sprite:
      return visit.template operator()<ActorSprite>();
    case ActorAssetType::Spine:
      return visit.template operator()<ActorSpine>();
    default:
      return visit.template operator()<ActorFbx>();
  }
}

ActorEntity* TakeHolder(ActorAssetType type) {
  return WithHolderType(type, []<class T>() -> ActorEntity* { return ObjPool::Get<T>(); });
}

}  // namespace

void BattleActor::ReserveHolders(ActorAssetType type, size_t count) {
  WithHolderType(type, [count]<class T>() { ObjPool::Reserve<T>(count); });
}

bool BattleActor::Load(const CreateActorCmd& cmd) {
  // The reference cast throws std::bad_cast for another kind of command, before any field has
  // changed.
  const auto& request = dynamic_cast<const OnCreateActorCmd&>(cmd);
  Actor::Load(cmd);
  _rid = request.rid;
  _modelId = request.modelId;
  _sortingLayer = request.sortingLayer;
  _sortingOrder = request.sortingOrder;
  // A size of {0.5, 2} gives radius 0.5 and height 2; {0.5} alone gives height 0, not the member's
  // default of 1.
  _radius = !request.size.empty() ? request.size[0] : 0;
  _height = request.size.size() > 1 ? request.size[1] : 0;
  _assetType = request.assetType;
  _onEntityLoaded = request.onActorEntityLoaded;
  _waitingAniName = request.aniName;
  while (_actorFxs.size() < kUsualFxSlots) _actorFxs.push_back(ObjPool::Get<ActorTimeFx>());
  _entity = TakeHolder(_assetType);
  _routine = RoutineUtility::RunRoutine(_LoadActorEntity(request.appearanceIds, Vector3::kZero));
  return true;
}

// The ids are taken by value, since the coroutine outlasts the call and the command may be reused
// meanwhile.
Routine BattleActor::_LoadActorEntity(std::vector<int> appearanceIds, Vector3 dir) {
  _entity->InitAppearances(appearanceIds);
  co_await _entity->LoadSync(_modelId, dir);
  // The root is gone if a parent of its own has been destroyed.
  if (!_entity->isLoaded() || !transform()) co_return;

  // From here SwitchModel is accepted, while PlayAnim still waits for _isShown.
  _isEntityLoaded = true;
  _PlaceEntity();
  _entity->SetAnimationEnabled(false);
  co_await _entity->LoadAppearancesAsync();

  // Emptied before the callback below: if that unloads the actor, OnReuse finds no handle and does
  // not kill the routine that is still running.
  _routine = {};
  _isShown = true;
  _entity->SetLocalPosition(Vector3::kZero);
  _PlayAnimWhenLoaded();
  _entity->RefreshShadow();
  std::exchange(_onEntityLoaded, nullptr)(*this);
}

void BattleActor::_PlaceEntity() {
  _entity->SetParent(transform(), false);
  _entity->SetLocalPosition(_isShown ? Vector3::kZero : kOutOfView);
  _entity->InitSorting(*this, _sortingLayer, _sortingOrder);
  _entity->SetLayer(layerName(), true);
}

void BattleActor::_PlayAnimWhenLoaded() {
  _entity->SetActive(true);
  _entity->SetAnimationEnabled(true);
  if (_isAnimPaused) {
    // The waiting name and speed stay as they are for ResumeAnim.
    _entity->SetAnimSpeed(0);
  } else {
    _PlayWaitingAnim();
  }
}

void BattleActor::_PlayWaitingAnim() {
  // Also with nothing to play: the animator has the speed of a pause, or of its last user.
  _entity->SetAnimSpeed(_waitingAniSpeed);
  if (!_waitingAniName.empty()) _entity->PlayAnim(_waitingAniName, _waitingAniSpeed, 0);
  _waitingAniName.clear();
  _waitingAniSpeed = 1;
}

void BattleActor::_ClearAnimState() {
  _isAnimPaused = false;
  _waitingAniName.clear();
  _waitingAniSpeed = 1;
}

void BattleActor::OnPreUnLoad() {
  _ClearAnimState();
  // The slots go back to the pool here, and the next Load fills the list again.
  for (ActorFx* fx : _actorFxs) fx->OnRecycle();
  _actorFxs.clear();
  Actor::OnPreUnLoad();
}

void BattleActor::OnReuse() {
  Actor::OnReuse();
  // Stopped before the holder is given back, so that a waiting routine cannot resume on a holder
  // that has a new user.
  RoutineUtility::KillRoutine(std::exchange(_routine, {}));
  // An action may have asked for an animation as the unload ended it.
  _ClearAnimState();
  _modelId = _sortingOrder = 0;
  _sortingLayer.clear();
  _isDead = _isEntityLoaded = _isShown = false;
  _radius = _height = 1;
  _onEntityLoaded = nullptr;
  ObjPool::Reuse(_entity);
}

bool BattleActor::PlayAnim(std::string_view aniName, float speed, float t) {
  if (aniName.empty()) return false;
  if (_isShown && !_isAnimPaused) return _entity->PlayAnim(aniName, speed, t);
  // Only the latest request waits; it replaces an earlier name and speed.
  _waitingAniName = aniName;
  _waitingAniSpeed = speed;
  return !_isShown;
}

void BattleActor::PauseAnim() {
  // A second pause must do nothing, or it would save the speed 0 set by the first. Before the
  // model is shown only the flag changes, and a waiting animation is kept.
  if (std::exchange(_isAnimPaused, true) || !_isShown) return;
  // With no name waiting, ResumeAnim only restores the speed, unless PlayAnim is called in
  // between. A model at 1.5 drops to 0 and returns to 1.5.
  _waitingAniName.clear();
  _waitingAniSpeed = _entity->GetAnimSpeed();
  _entity->SetAnimSpeed(0);
}

void BattleActor::ResumeAnim() {
  // If the model is not shown yet, clearing the flag is enough: the loading routine then plays
  // what waits.
  if (std::exchange(_isAnimPaused, false) && _isShown) _PlayWaitingAnim();
}

void BattleActor::SetAnimSpeed(float speed) {
  if (_isShown) {
    _entity->SetAnimSpeed(speed);
  } else {
    _waitingAniSpeed = speed;
  }
}

float BattleActor::GetAnimSpeed() const { return _isShown ? _entity->GetAnimSpeed() : 1; }

bool BattleActor::IsPlayingAnim(std::string_view aniName) {
  return _isShown ? _entity->IsPlayingAnim(aniName) : IsWaitingPlayAnim(aniName);
}

float BattleActor::GetCurrentNormalizedTime(int layer) const {
  return _isShown ? _entity->GetCurrentNormalizedTime(layer) : 0;
}

void BattleActor::SetDissolveValue(float value) {
  if (_entity) _entity->SetDissolveValue(value);
}

void BattleActor::SetShadowColor(Color color) {
  if (_entity) _entity->SetShadowColor(color);
}

void BattleActor::RefreshShadow() {
  if (_entity) _entity->RefreshShadow();
}

bool BattleActor::SwitchModel(int modelId, std::string_view aniName) {
  if (!_isEntityLoaded || !transform()) return false;
  return _entity->SwitchModel(modelId, [&](ActorEntity&) {
    _modelId = modelId;
    _PlaceEntity();
    _RehangFxs();
    if (_isShown) _PlayAnimWhenLoaded();
    // Follows _PlayAnimWhenLoaded, which activates the new model and sets its speed. If the model
    // is paused or not shown yet, the name waits; an empty one is ignored.
    PlayAnim(aniName);
  });
}

bool BattleActor::SwitchAppearance(int id) {
  if (!_entity || !_entity->SwitchAppearance(id)) return false;
  _RehangFxs();
  return true;
}

void BattleActor::RemoveAppearance(int id) {
  if (!_entity) return;
  _entity->RemoveAppearance(id);
  _RehangFxs();
}

int BattleActor::PlayFx(int fxId) {
  ActorFx* fx = _PreparePlayFx(fxId);
  return fx ? fx->Start() : -1;
}

IActorFx* BattleActor::PlayFx(int fxId, std::string_view hangNode) {
  ActorFx* fx = _PreparePlayFx(fxId);
  // The effect already hangs on the root, and stays there if the model is not shown or lacks the
  // node.
  if (!fx || !_isShown || hangNode.empty()) return fx;
  if (Transform* node = _entity->Find(hangNode)) {
    fx->HangOn(node, hangNode);
  } else {
    Log::Err("特效挂点不存在：fxId = {0}  hangNode = {1}", fxId, hangNode);
  }
  return fx;
}

void BattleActor::StopFx(int uniqueId, int scaleTime) {
  ActorFx* fx = ActorFx::Find(uniqueId);
  // Scale does nothing without an instance, and its callback would then never stop the effect. One
  // still loading is therefore stopped at once.
  if (fx && fx->isLoaded() && scaleTime > 0) {
    fx->Scale(scaleTime, Vector3::kOne, Vector3::kZero, &ActorFx::StopById);
  } else {
    StopFx(uniqueId);
  }
}

Pooled<CircleRange> BattleActor::CreateCircleRange(float radius) const {
  auto circle = TakePooled<CircleRange>();
  circle->SetTransform(transform());
  circle->radius = radius;
  return circle;
}

Pooled<SquareRange> BattleActor::CreateSquareRange(float width, float height, SquareAlignType alignType) const {
  auto square = TakePooled<SquareRange>();
  square->SetTransform(transform());
  square->width = width;
  square->height = height;
  square->alignType = alignType;
  return square;
}

Pooled<IRange> BattleActor::CreateRange(const RangeCfg& cfg, SquareAlignType alignType) const {
  Pooled<IRange> range;
  switch (static_cast<RangeType>(cfg.rangeType)) {
    case RangeType::Circle:
      range = CreateCircleRange(cfg.rangeSize1);
      break;
    case RangeType::Square:
      // rangeSize1 is the width here, but the radius for a circle.
      range = CreateSquareRange(cfg.rangeSize1, cfg.rangeSize2, alignType);
      break;
    default:
      Log::Err("Unsupported range type, rangeId = {0}", cfg.id);
      return nullptr;
  }
  range->SetOffset(cfg.posOffset);
  return range;
}

ActorFx* BattleActor::_PreparePlayFx(int fxId) {
  // Tested before a slot is taken, so that a refused effect occupies none.
  if (fxId <= 0 || !isLoaded()) return nullptr;
  std::shared_ptr<const EffectCfg> cfg = FindEffectCfg(fxId);
  if (!cfg) return nullptr;
  ActorFx& fx = _AllocAFx();
  fx.Init(*this, std::move(cfg));
  // A parent is required: an instance that arrives without one is recycled and the play completes.
  return &fx.SetParent(transform());
}

ActorFx& BattleActor::_AllocAFx() {
  // A slot is taken from Init on, even before Start. With all 8 playing, a ninth comes from the
  // pool and stays in the list until the unload.
  const auto idle = std::ranges::find(_actorFxs, false, &ActorFx::isPlaying);
  return idle != _actorFxs.end() ? **idle : *_actorFxs.emplace_back(ObjPool::Get<ActorTimeFx>());
}

void BattleActor::_RehangFxs() {
  for (ActorFx* fx : _actorFxs) {
    if (fx->hangNode().empty()) continue;
    Transform* node = _entity->Find(fx->hangNode());
    // The node's name is kept even when the effect falls back to the root, so a later model that
    // has the node gets it back.
    fx->SetParent(node ? node : transform());
  }
}

}  // namespace vostrel
