#include "world/battle/buff_attribs.h"

#include "config/tables/buff_tables.h"
#include "config/tables/skill_tables.h"
#include "engine/base/numbers.h"
#include "world/battle/entity_skill_mgr.h"

namespace vostrel {
namespace {

enum class Attrib {
  PhyDef = 1,
  MacDef,
  AtkVal,
  AtkSpeed,
  Speed,
  Crit,
  CritDmg,
  HitVal,
  Dodge,
  Block,
  AttackTime,
  SkillTime
};

constexpr int kFixedAmount = 1;

int Plus(int value, int sign, int amount) { return SaturatingInt(value + static_cast<double>(sign) * amount); }

}  // namespace

/// The amount of a triple for a base value. The single precision and the order of the products are part of the rules:
/// 10 % of 100 is 9.
struct BuffTempDbase::Formula {
  int operator()(int base) const {
    const int one = isFixed ? value : FloorToInt(static_cast<float>(value) * 0.01f * static_cast<float>(base));
    return SaturatingInt(static_cast<double>(one) * stacks);
  }
  float operator()(float base) const {
    return (isFixed ? 1 : base) * 0.01f * static_cast<float>(value) * static_cast<float>(stacks);
  }

  bool isFixed;
  int value;
  int stacks;
};

void BuffTempDbase::Apply(Entity& carrier, const BuffCfg& cfg, int stacks) {
  Revert(carrier);
  for (size_t i = 0; i + 2 < cfg.attribs.size(); i += 3) {
    const int attribType = cfg.attribs[i + 1];
    if (!_Calculate(carrier, attribType, {cfg.attribs[i] == kFixedAmount, cfg.attribs[i + 2], stacks})) {
      Log::Err("Error buff attrib type, buffId = {0}  attribType = {1}", cfg.id, attribType);
    }
  }
  _AddTo(carrier, 1);
}

void BuffTempDbase::Revert(Entity& carrier) {
  _AddTo(carrier, -1);
  _added = {};
  _addSkillsTime.clear();
}

bool BuffTempDbase::_Calculate(const Entity& carrier, int attribType, Formula formula) {
  const EntityDbase& record = carrier.dbase();
  switch (static_cast<Attrib>(attribType)) {
    case Attrib::PhyDef:
      _added.phyDef = formula(record.basePhyDef);
      break;
    case Attrib::MacDef:
      _added.macDef = formula(record.baseMacDef);
      break;
    case Attrib::AtkVal:
      _added.atkVal = formula(record.baseAtkVal);
      break;
    case Attrib::AtkSpeed:
      _added.atkSpeed = formula(record.baseAtkSpeed);
      break;
    case Attrib::Speed:
      _added.speed = formula(record.baseSpeed);
      break;
    case Attrib::Crit:
      // The one attribute that builds on other buffs.
      _added.crit = formula(record.crit);
      break;
    case Attrib::CritDmg:
      _added.critDmg = formula(record.baseCritDmg);
      break;
    case Attrib::HitVal:
      _added.hitVal = formula(record.baseHitVal);
      break;
    case Attrib::Dodge:
      _added.dodge = formula(record.baseDodge);
      break;
    case Attrib::Block:
      _added.block = formula(record.baseBlock);
      break;
    case Attrib::AttackTime:
      _CalculateSkillTimes(carrier, true, formula);
      break;
    case Attrib::SkillTime:
      _CalculateSkillTimes(carrier, false, formula);
      break;
    default:
      return false;
  }
  return true;
}

void BuffTempDbase::_CalculateSkillTimes(const Entity& carrier, bool ofNormalAttack, Formula formula) {
  if (!carrier.skillMgr()) return;
  for (const auto& skill : carrier.skillMgr()->skills()) {
    if (skill->IsNormakAtk() == ofNormalAttack)
      _addSkillsTime.push_back({skill->skillId(), formula(skill->cfg().cdTime)});
  }
}

void BuffTempDbase::_AddTo(Entity& carrier, int sign) const {
  EntityDbase& record = carrier.dbase();
  record.phyDef = Plus(record.phyDef, sign, _added.phyDef);
  record.macDef = Plus(record.macDef, sign, _added.macDef);
  record.atkVal = Plus(record.atkVal, sign, _added.atkVal);
  record.crit = Plus(record.crit, sign, _added.crit);
  record.hitVal = Plus(record.hitVal, sign, _added.hitVal);
  record.dodge = Plus(record.dodge, sign, _added.dodge);
  record.block = Plus(record.block, sign, _added.block);
  record.atkSpeed += static_cast<float>(sign) * _added.atkSpeed;
  record.speed += static_cast<float>(sign) * _added.speed;
  record.critDmg += static_cast<float>(sign) * _added.critDmg;

  // A carrier that is being removed has lost its skills already.
  if (!carrier.skillMgr()) return;
  for (const auto [skillId, milliseconds] : _addSkillsTime) {
    ISkill& skill = *carrier.skillMgr()->TryGetSkill(skillId);
    skill.SetAddCDTime(Plus(skill.addCDTime(), sign, milliseconds));
  }
}

}  // namespace vostrel
