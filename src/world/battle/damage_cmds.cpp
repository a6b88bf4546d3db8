/*
 * Copies an attacker's attributes by value, so that a buff can still deal damage from them once
 * the attacker is gone.
 */
#include "world/battle/damage_cmds.h"

#include "world/entity/entity.h"

namespace vostrel {

IDmgAttribs IDmgAttribs::Of(const Entity& entity) {
  const EntityDbase& record = entity.dbase();
  IDmgAttribs attribs{.rid = record.rid,
                      .cfgType = record.cfgType,
                      .cfgSubType = record.cfgSubType,
                      .cfgAttackType = record.cfgAttackType,
                      .hp = record.hp(),
                      .maxHp = record.maxHp()};
// Expands the list that also declares the fields, so a new hit attribute is copied without a
// change here.
#define VOSTREL_COPY(number, Type, name, Name) attribs.name = record.name;
  VOSTREL_HIT_ATTRIBS(VOSTREL_COPY)
#undef VOSTREL_COPY
  return attribs;
}

}  // namespace vostrel
