/*
 * Routes a filled-in hit to its entity as damage or cure, and builds the hit by which an entity
 * kills itself.
 */
#include "world/entity/dmg_info.h"

#include "core/log/log.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_mgr.h"

namespace vostrel {

void DmgInfo::SetAttacker(int rid) {
  _attacker = rid;
  const Entity* source = EntityMgr::Instance()[rid];
  // With neither actor to ask, `attackerPos` keeps its earlier value.
  if (const BattleActor* actor = (source ? *source : _entity).actor()) attackerPos = actor->position();
}

void DmgInfo::DoDamage() {
  if (!_entity.IsReceiveDmg()) return;
  if (dmgCfgType == kDamage) {
    _entity.OnReceiveDmg(*this);
  } else if (dmgCfgType == kCure) {
    _entity.OnReceiveCure(*this);
  } else {
    Log::Err("不支持的伤害类型：dmgId = {0}", dmgId);
  }
}

void DmgInfo::DoKillSelf() {
  if (EntityExt::CheckDead(&_entity)) return;
  // Must precede the assignments below, which it would otherwise wipe; `attackerPos` survives it.
  Clear();
  dmgType = kKillSelf;
  _attacker = _entity.rid();
  dmg = _entity.dbase().maxHp();
  // Sets the hit points directly, so `IsReceiveDmg` is never asked.
  _entity.dbase().SetHp(0);
  _entity.OnDead(*this);
}

void DmgInfo::Clear() {
  dmgType = dmg = dmgId = _attacker = 0;
  dmgCfgType = kDamage;
  dieAst.clear();
}

}  // namespace vostrel
