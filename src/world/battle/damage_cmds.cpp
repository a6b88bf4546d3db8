#include "world/battle/damage_cmds.h"

#include "world/entity/entity.h"

namespace vostrel {

IDmgAttribs IDmgAttribs::Of(const Entity& entity) {
  const EntityDbase& record = entity.dbase();
  return {.rid = record.rid,
          .cfgType = record.cfgType,
          .cfgSubType = record.cfgSubType,
          .cfgAttackType = record.cfgAttackType,
          .hp = record.hp(),
          .maxHp = record.maxHp(),
          .phyDef = record.phyDef,
          .macDef = record.macDef,
          .atkVal = record.atkVal,
          .crit = record.crit,
          .hitVal = record.hitVal,
          .critDmg = record.critDmg,
          .dodge = record.dodge,
          .block = record.block};
}

}  // namespace vostrel
