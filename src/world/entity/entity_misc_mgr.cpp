/*
 * Carries an entity from its death to its unloading and passes changes of its looks on to the
 * actor. A countdown kills through the damage info, while `OnDead` cancels any countdown and
 * starts the routine `_Die`. That routine waits a frame, clears the running actions, plays the
 * death effect and death action set, and unloads the entity. Revive and recycle both stop the
 * routine through its stored handle.
 */
#include "world/entity/entity_misc_mgr.h"

#include <optional>
#include <utility>

#include "config/tables/hero_tables.h"
#include "config/tables/model_tables.h"
#include "core/scene/routine_utility.h"
#include "core/time/timer_heap.h"
#include "events/event_mgr.h"
#include "world/action/ast_cast_agent.h"
#include "world/actor/actor_appearance.h"
#include "world/actor/battle_actor.h"
#include "world/actor/fx_mgr.h"
#include "world/entity/entity_ext.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

/// Towards the camera of a side view, so that the effect shows in front of the body.
constexpr Vector3 kDeathEffectOffset{0, 0, -0.1f};

// Walks the hero's list in order and answers the first appearance of that `posType`. Ids without a
// row are skipped.
std::optional<int> BaseAppearanceAt(int heroId, int posType) {
  const auto hero = HeroCfgMgr::GetById(heroId);
  if (!hero) return std::nullopt;
  for (const int id : hero->baseAppearIds) {
    const auto appearance = AppearanceCfgMgr::GetById(id);
    if (appearance && appearance->posType == posType) return id;
  }
  return std::nullopt;
}

}  // namespace

void EntityMiscMgr::CountdownToDeath(int time) {
  // This comes before the cancel, so a time of 0 or less leaves an earlier countdown running.
  if (time <= 0) return;
  _CancelCountdown();
  _dieTimerId = StaticTimerHeap::AddMillisecondTimer(time, 0, {this, &EntityMiscMgr::_OnCountdownEnd});
}

void EntityMiscMgr::_CancelCountdown() {
  if (_dieTimerId != 0) StaticTimerHeap::RemoveTimer(std::exchange(_dieTimerId, 0));
}

void EntityMiscMgr::_OnCountdownEnd() {
  // The timer has fired, so its id is forgotten before the kill; a cancel that follows from the
  // death then finds nothing to remove.
  _dieTimerId = 0;
  _entity->dmgInfo().DoKillSelf();
}

void EntityMiscMgr::SwitchModel(int modelId) {
  EntityDbase& dbase = *_dbaseRef;
  // The record takes the new model id only if the actor made the switch, so the two agree.
  if (_actorRef->SwitchModel(modelId, "")) dbase.modelId = modelId;
}

bool EntityMiscMgr::SwitchAppearance(int appearanceId) { return _actorRef->SwitchAppearance(appearanceId); }

void EntityMiscMgr::RemoveAppearance(int appearanceId, bool isSetDef) {
  if (isSetDef) {
    const auto appearance = FindAppearanceCfg(appearanceId);
    // With `isSetDef`, an appearance without a row stays on the actor, as its place is unknown.
    // Without it, the removal needs no row.
    if (!appearance) return;
    if (const auto baseId = BaseAppearanceAt(_dbaseRef->cfgId, appearance->posType)) {
      SwitchAppearance(*baseId);
      return;
    }
  }
  _actorRef->RemoveAppearance(appearanceId);
}

void EntityMiscMgr::ShowShadow(int fxId) {
  // The offset is the drop from the actor to the ground: with a scene height of 1 and the actor at
  // y 3 it is -2.
  const Vector3 ground{0, SceneMgr::sceneHeight() - _actorRef->position().y, 0};
  if (IActorFx* fx = _actorRef->PlayFx(fxId, "")) fx->SetPos(ground).Start();
}

void EntityMiscMgr::OnDead() {
  _CancelCountdown();
  Entity& entity = *_entity;
  const DmgInfo& hit = entity.dmgInfo();
  // Copied into the member because the routine reads it only after its first wait.
  _dieAst = hit.deathSetName();
  // Before the events, so that a subscriber who revives or removes the entity stops it.
  _dieRoutine = RoutineUtility::RunRoutine(_Die(hit.attackerPos));
  const EntityDbase& dbase = entity.dbase();
  EventMgr::Notify(EventId::CS_OnDead, entity.rid(), static_cast<int>(entity.eType()), dbase.cfgId, dbase.level);
  if (entity.IsAvatar()) EventMgr::Notify(EventId::CS_OnAvatarDead);
}

void EntityMiscMgr::OnRecycle() {
  _CancelCountdown();
  _StopDying();
  EntityComponent::OnRecycle();
}

void EntityMiscMgr::_StopDying() { RoutineUtility::KillRoutine(std::exchange(_dieRoutine, {})); }

// The position comes by value, so the routine keeps its own copy across the waits.
Routine EntityMiscMgr::_Die(Vector3 attackerPos) {
  Entity* entity = _entity;
  BattleActor& actor = *_actorRef;
  co_await NextFrame{};

  actor.ResumeAnim();
  actor.StopAllActionSet();
  // Ending an action can revive or remove the entity, and a routine stopped that way still runs to its next wait.
  if (!EntityExt::CheckValid(entity) || !entity->IsDead()) co_return;
  if (entity->IsTrap()) co_return EntityHelper::UnLoad(entity);

  _PlayDeathEffect();
  AstCastAgent& agent = AstCastAgent::Get(actor);
  agent.Set(CastValue::kAttackerPos, attackerPos);
  // Noted before the cast, since the loop below uses it to ask whether this very set is still
  // playing.
  const int cookie = agent.cookie;
  if (agent.DoCast(_dieAst)) {
    co_await RoutineUtility::waitForSeconds_1;
    while (actor.IsAstPlaying(cookie)) co_await NextFrame{};
    co_await RoutineUtility::waitForSeconds_0_5;
  }
  EntityHelper::UnLoad(entity);
}

void EntityMiscMgr::_PlayDeathEffect() {
  const auto hero = HeroCfgMgr::GetById(_dbaseRef->cfgId);
  if (hero && hero->deadEffect > 0) FxMgr::PlaySceneFx(hero->deadEffect, _actorRef->position() + kDeathEffectOffset);
}

}  // namespace vostrel
