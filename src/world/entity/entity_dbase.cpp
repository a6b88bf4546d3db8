/*
 * Fills an entity's attributes from its hero and level rows, and wipes them when the record goes
 * back to its pool. `baseFightingVal` must be set before `InitHeroData`, which scales the hit
 * points and the attack by it. The level row's lists are viewed in place, so the record has to
 * hold on to the row.
 */
#include "world/entity/entity_dbase.h"

#include <algorithm>
#include <utility>

#include "config/tables/hero_tables.h"
#include "config/tables/projectile_tables.h"
#include "world/entity/entity_ext.h"

namespace vostrel {

void EntityAttribs::Init(const Property& owner) {
  rid = owner.rid();
  eType = owner.eType();
}

void EntityAttribs::Init(int newCfgId, int newModelId) {
  cfgId = newCfgId;
  modelId = newModelId;
}

void EntityAttribs::InitHeroData(const HeroCfg& cfg) {
  Init(cfg.id, cfg.baseModleID);
  cfgType = cfg.type;
  // At least 1, because `hpPercent` divides by the maximum: a fighting value of 0 would otherwise
  // give 0 hit points.
  baseHp = std::max(EntityHelper::CalcAttribVal(baseFightingVal, cfg.hPCoefficient), 1);
  SetHp(baseHp);
  SetMaxHp(baseHp);
  baseAtkVal = atkVal = EntityHelper::CalcAttribVal(baseFightingVal, cfg.aTKCoefficient);
}

void EntityAttribs::InitHeroLvData(int newLevel, std::shared_ptr<const HeroLevelCfg> lvCfg) {
  _lvCfg = std::move(lvCfg);
  level = newLevel;
  attackId = _lvCfg->attackId;
  skills = _lvCfg->skillID;
  passiveSkills = _lvCfg->passiveSkill;
  SetSize(_lvCfg->size);
  if (const auto view = RangeCfgMgr::GetById(_lvCfg->viewRangeID)) {
    viewRange = view->rangeSize1;
    viewRangeUp = view->rangeUpHigh;
    viewRangeDown = view->rangeDownHigh;
  }
  baseAtkSpeed = atkSpeed = _lvCfg->atkSpeed;
  baseSpeed = speed = _lvCfg->moveSpeed;
}

void EntityAttribs::SetHp(int hp) {
  _hp = hp;
  onHpUpdated(_hp, _maxHp);
}

void EntityAttribs::SetMaxHp(int maxHp) { _maxHp = maxHp; }

void EntityAttribs::SetSize(std::span<const float> size) {
  _size = size;
  radius = size.empty() ? 0 : size[0];
  // A single number, say {0.5}, sets the radius and leaves the height as it was.
  if (size.empty()) height = 0;
  if (size.size() == 2) height = size[1];
}

void EntityDbase::OnReuse() {
  // The next entity's listeners get the storage of this one's.
  Signal<int, int> listeners = std::move(onHpUpdated);
  listeners.Clear();
  // This overwrites the signal too, which is why the listeners are moved out before it and back
  // after it.
  static_cast<EntityAttribs&>(*this) = {};
  onHpUpdated = std::move(listeners);
  Dbase::OnReuse();
}

}  // namespace vostrel
