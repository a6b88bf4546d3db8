/*
 * Turns three commands into damage. Skill and projectile attacks take the same path: look up the
 * attacker and its skill, load the damage row, gather targets into a pooled list, then let
 * HitTargets apply damage, knocks, the effect and buffs to one after another. Buff damage goes
 * straight to ApplyAmount with attributes carried by the command, so it looks up no attacker
 * entity. Commands get no answer from here until Init has installed the handlers.
 */
#include "world/battle/receive_dmg.h"

#include <span>

#include "config/tables/buff_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/skill_tables.h"
#include "core/pools/list_pool.h"
#include "engine/base/numbers.h"
#include "world/actor/battle_actor.h"
#include "world/battle/damage_cmds.h"
#include "world/battle/entity_buff_mgr.h"
#include "world/battle/entity_skill_mgr.h"
#include "world/battle/hittable.h"
#include "world/battle/projectile.h"
#include "world/battle/skill_helper.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_mgr.h"
#include "world/move/entity_skill_mover.h"
#include "world/scene_mgr.h"

// A death runs scripts, which may remove anybody and issue these commands again. So each handler takes all that it
// needs, its targets too, before the first hit, and asks after each whether an entity is still there.

namespace vostrel {
namespace {

using Targets = std::vector<Entity*>;

std::shared_ptr<const DamageCfg> FindDamageCfg(int id) {
  auto cfg = DamageCfgMgr::TryGetById(id);
  if (!cfg) Log::Err("Damage cfg is not found, id = {0}", id);
  return cfg;
}

/// Null unless the attacker is alive and has that skill.
const ISkill* FindSkill(const Entity* attacker, int skillId) {
  return EntityExt::CheckDead(attacker) || !attacker->skillMgr() ? nullptr : attacker->skillMgr()->TryGetSkill(skillId);
}

int CalcBaseDmg(const IDmgAttribs& attacker, const DamageCfg& cfg) {
  // Added as double, so that the sum can pass the range of int before SaturatingInt turns it into
  // one.
  return SaturatingInt(static_cast<double>(EntityHelper::CalcAttribVal(attacker.atkVal, cfg.percentVal)) + cfg.fixVal);
}

void ApplyAmount(const IDmgAttribs& attacker, Entity& target, const DamageCfg& cfg) {
  DmgInfo& info = target.dmgInfo();
  info.SetAttacker(attacker.rid);
  info.dmgType = info.dmgCfgType = cfg.dmgType;
  info.dmg = CalcBaseDmg(attacker, cfg);
  info.dmgId = cfg.id;
  info.dieAst = cfg.deadAst;
  info.DoDamage();
}

void Knock(Entity& target, Vector3 direction, const DamageCfg& cfg) {
  EntitySkillMover* mover = target.skillMover();
  if (!mover) return;
  // A push needs at least two numbers and is skipped while a skill already moves the target; a
  // launch needs exactly four and has no such condition.
  if (const auto& back = cfg.hitBack; back.size() >= 2 && !target.IsSkillMove()) {
    mover->MoveTo(MoveSysIds::Repel, true, direction, back[0], back[1]);
  }
  if (const auto& fly = cfg.hitFly; fly.size() == 4) mover->FlyTo(fly[0], fly[1], fly[2], fly[3]);
}

void HitTargets(Entity& attacker, const Targets& targets, const DamageCfg& cfg, int hitFxId,
                std::span<const int> buffIds) {
  for (Entity* target : targets) {
    // An earlier hit may have removed the attacker, which ends the whole round; a dead target only
    // loses its own turn.
    if (!EntityExt::CheckValid(&attacker)) return;
    if (EntityExt::CheckDead(target)) continue;
    // Read before the damage, which may take the attacker away, since Knock needs it afterwards.
    const Vector3 facing = attacker.actor()->forward();
    ApplyAmount(IDmgAttribs::Of(attacker), *target, cfg);
    if (EntityExt::CheckDead(target)) continue;
    Knock(*target, facing, cfg);
    target->actor()->PlayFx(hitFxId);
    for (const int buffId : buffIds) {
      if (!EntityExt::CheckDead(target) && target->buffMgr()) target->buffMgr()->AddBuff(attacker, buffId);
    }
  }
}

void FindSkillHitTargets(Entity& attacker, const ISkillAtkSources& source, const ISkill& skill, Targets& targets) {
  // A skill on oneself ignores range and limit.
  if (skill.targetType() == SkillTargetType::Self) return targets.push_back(&attacker);
  const int maxNum = source.maxAttackNum();
  const bool keepsNearest = source.isUseSelectType();
  // Returning false ends the search. With a limit of 3 and five in range, the nearest mode
  // collects all five and cuts them afterwards, while the other stops at the third found. A limit
  // of 0 never equals the size, so it lets everyone in.
  ForEachHittable(skill, source.atkRange(), [&](Entity& target) {
    targets.push_back(&target);
    return keepsNearest || std::ssize(targets) != maxNum;
  });
  if (keepsNearest) SkillHelper::SelectSkillTargets(attacker, SkillSelectType::Nearest, 0, maxNum, targets);
}

void FindAmmoHitTargets(Entity& attacker, const OnAmmoAttackCmd& cmd, const ISkill& skill, Targets& targets) {
  if (skill.targetType() == SkillTargetType::Self) return targets.push_back(&attacker);
  ForEachHittable(skill, cmd.projectile->range(), [&](Entity& target) {
    // A refused target is passed over and does not count towards maxHitTimes.
    if (!cmd.projectile->OnHitCheck(target)) return true;
    targets.push_back(&target);
    cmd.projectile->OnHitTarget(target);
    return std::ssize(targets) != cmd.maxHitTimes;
  });
}

void OnSkillAttack(OnSkillAttackCmd& cmd) {
  ISkillAtkSources& source = *cmd.atkSources;
  Entity* attacker = EntityMgr::Instance()[source.rid()];
  const ISkill* skill = FindSkill(attacker, source.skillId());
  // 0 means no damage row for this hit and ends quietly; a positive id without a row is logged.
  const int dmgId = skill ? skill->GetSkillDmgId(source.whichTimes()) : 0;
  const auto cfg = dmgId > 0 ? FindDamageCfg(dmgId) : nullptr;
  if (!cfg) return;

  PooledList<Entity*> targets;
  FindSkillHitTargets(*attacker, source, *skill, targets);
  if (targets.empty()) return;
  source.OnHasHitTarget();
  // A copy, since the hits may remove the skill.
  const PooledList<int> buffIds(skill->cfg().addBuff);
  HitTargets(*attacker, targets, *cfg, source.hitFxId(), buffIds);
  if (cfg->hitSkill > 0 && attacker->skillMgr()) attacker->skillMgr()->TryCastForAHit(cfg->hitSkill);
}

bool OnAmmoAttack(OnAmmoAttackCmd& cmd) {
  const IShooter* shooter = cmd.projectile->shooter();
  Entity* attacker = shooter ? EntityMgr::Instance()[shooter->rid()] : nullptr;
  const ISkill* skill = FindSkill(attacker, cmd.skillId);
  const auto cfg = skill ? FindDamageCfg(cmd.projectile->cfg().dmgID) : nullptr;
  if (!cfg) return false;

  PooledList<Entity*> targets;
  FindAmmoHitTargets(*attacker, cmd, *skill, targets);
  const int buffId = cmd.projectile->cfg().addBuff;
  // The span covers the one local id, or nothing when the id is not positive.
  HitTargets(*attacker, targets, *cfg, 0, {&buffId, buffId > 0 ? 1u : 0u});
  // True once somebody was taken as a target, whether or not the hit still found them alive.
  return !targets.empty();
}

void OnBuffDmg(OnBuffDmgCmd& cmd) {
  if (EntityExt::CheckDead(cmd.target) || (SceneMgr::IsInTheHall() && !cmd.target->IsHero())) return;
  if (const auto cfg = FindDamageCfg(cmd.dmgId)) ApplyAmount(*cmd.dbase, *cmd.target, *cfg);
}

}  // namespace

void ReceiveDmg::Init() {
  CmdHandler<>::AddHandler<OnSkillAttackCmd>(&OnSkillAttack);
  CmdHandler<bool>::AddHandler<OnAmmoAttackCmd>(&OnAmmoAttack);
  CmdHandler<>::AddHandler<OnBuffDmgCmd>(&OnBuffDmg);
}

}  // namespace vostrel
