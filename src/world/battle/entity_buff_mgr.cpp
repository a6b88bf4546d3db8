/*
 * Keeps the buffs of one entity and turns their effects into locks, a halt or a frozen animation.
 * AddBuff finds or makes the buff of an id and lets it apply itself, and Update passes one clock
 * reading to the buffs carried. ApplyBuffEffect and RevertBuffEffect are a pair: the second lifts
 * only what no other buff in force still asks for, so a buff must be out of the list before it is
 * reverted.
 */
#include "world/battle/entity_buff_mgr.h"

#include <algorithm>

#include "app/services/time_mgr.h"
#include "config/tables/buff_tables.h"
#include "core/pools/list_pool.h"
#include "world/actor/battle_actor.h"
#include "world/move/entity_skill_mover.h"

namespace vostrel {

using enum BuffEffectType;

void EntityBuffMgr::Initialize(int hashCode, Entity* entity) {
  EntityComponent::Initialize(hashCode, entity);
  _buffs.reserve(4);
}

void EntityBuffMgr::OnReuse() {
  while (!_buffs.empty()) RemoveBuff(_buffs.front()->buffId());
  EntityComponent::OnReuse();
}

void EntityBuffMgr::AddBuff(const Entity& src, int buffId) {
  auto cfg = BuffCfgMgr::TryGetById(buffId);
  if (!cfg) {
    Log::Err("Buff cfg not found, id = {0}", buffId);
    return;
  }
  const bool isHarmful = cfg->type == 0;
  // This stands before the lookup, so an immunity also keeps a harmful buff that is already
  // carried from being renewed.
  if (isHarmful && _IsInForce(ImmuneHarmfulBuff)) return;

  EntityBuff* buff = FindBuff(buffId);
  if (!buff) {
    buff = _buffs.emplace_back(TakePooled<EntityBuff>()).get();
    buff->Init(*this, std::move(cfg));
  }
  buff->Apply(IDmgAttribs::Of(src));
}

void EntityBuffMgr::RemoveBuff(int buffId) {
  const auto found = std::ranges::find(_buffs, buffId, &EntityBuff::buffId);
  if (found == _buffs.end()) return;
  // The buff is held here while its slot is erased. It is let go at the end of the scope, when the
  // list is whole again and _IsInForce no longer meets it.
  const Pooled<EntityBuff> leaving = std::move(*found);
  _buffs.erase(found);
}

EntityBuff* EntityBuffMgr::FindBuff(int buffId) const {
  const auto found = std::ranges::find(_buffs, buffId, &EntityBuff::buffId);
  return found == _buffs.end() ? nullptr : found->get();
}

void EntityBuffMgr::Update(float /*deltaTime*/) {
  if (_buffs.empty()) return;
  const int64_t now = TimeMgr::clientStartup();
  // An update may remove buffs, which would upset a walk over _buffs. A buff that has gone
  // meanwhile tests false in the snapshot.
  PooledList<Weak<EntityBuff>> snapshot;
  for (const auto& buff : _buffs) snapshot.emplace_back(buff.get());
  for (const Weak<EntityBuff> buff : snapshot) {
    if (buff) buff->Update(now);
  }
}

bool EntityBuffMgr::_IsInForce(BuffEffectType effect) const {
  return std::ranges::any_of(_buffs,
                             [&](const auto& buff) { return buff->isApplyEffect() && buff->HasEffect(effect); });
}

void EntityBuffMgr::ApplyBuffEffect(const EntityBuff& buff) {
  Entity& carrier = *_entity;
  if (buff.HasEffect(LockNormalSkill)) carrier.SetLockNormalSkill(EntityStateFlag::Buff);
  if (buff.HasEffect(LockSkill)) carrier.SetLockSkill(EntityStateFlag::Buff);
  if (buff.HasEffect(LockMove)) carrier.SetLockMove(EntityStateFlag::Buff);

  const bool freezes = buff.HasEffect(FreezeState);
  const bool interrupts = freezes || buff.HasEffect(StunState);
  // Each of the calls from here on may end actions, and those may remove the carrier.
  if (interrupts || buff.HasEffect(LockMove)) carrier.StopMove();
  // LockMove alone halts the movement but lets the running actions go on.
  if (!interrupts) return;
  if (carrier.skillMover()) carrier.skillMover()->StopMove();
  if (BattleActor* actor = carrier.actor()) {
    if (freezes) actor->PauseAnim();
    actor->CancelActionSet(ActionSetType::AST_ACT);
  }
}

void EntityBuffMgr::RevertBuffEffect(const EntityBuff& buff) {
  // With two buffs that lock movement, the first to leave still finds the other in force and keeps
  // the lock; the second finds none and unlocks.
  const auto wasLast = [&](BuffEffectType effect) { return buff.HasEffect(effect) && !_IsInForce(effect); };
  if (wasLast(LockNormalSkill)) _entity->SetUnlockNormalSkill(EntityStateFlag::Buff);
  if (wasLast(LockSkill)) _entity->SetUnlockSkill(EntityStateFlag::Buff);
  if (wasLast(LockMove)) _entity->SetUnlockMove(EntityStateFlag::Buff);
  if (wasLast(FreezeState)) _actorRef->ResumeAnim();
}

}  // namespace vostrel
