/*
 * Turns the attribute triples of a buff row into amounts, adds them to the carrier's record and
 * skill cooldowns, and remembers them so that the same amounts can be taken off again. A new stack
 * count is never added on top: the old amounts come off first, then all triples are calculated,
 * and only then is the sum applied. One attribute list generates the enum, the calculation cases
 * and the additions, so the three stay in step.
 */
#include "world/battle/buff_attribs.h"

#include "config/tables/buff_tables.h"
#include "config/tables/skill_tables.h"
#include "engine/base/numbers.h"
#include "world/battle/entity_skill_mgr.h"

namespace vostrel {
namespace {

#define VOSTREL_ATTRIB(number, Type, name, Name) Name = (number),
// The two cooldown attributes, 11 and 12, stand outside the list; a list entry with either number
// would repeat a case label in `_Calculate` and fail to compile.
enum class Attrib { VOSTREL_FIGHT_ATTRIBS(VOSTREL_ATTRIB) AttackTime = 11, SkillTime };
#undef VOSTREL_ATTRIB

constexpr int kFixedAmount = 1;

// Worked out in double, as the sum of two large ints could overflow before it is limited.
int Plus(int value, int sign, int amount) { return SaturatingInt(value + static_cast<double>(sign) * amount); }
float Plus(float value, int sign, float amount) { return value + static_cast<float>(sign) * amount; }

/// What a share is taken of: the base value, but for crit, the one attribute that builds on other buffs.
template <class T>
T ShareOf(Attrib attrib, T current, T base) {
  // If other buffs have raised a base of 100 to 150, a crit share is taken of 150, any other of
  // 100. The buff's own amount is off by then, so it never builds on itself.
  return attrib == Attrib::Crit ? current : base;
}

}  // namespace

/// The amount of a triple for a base value. The single precision and the order of the products are part of the rules:
/// 10 % of 100 is 9.
struct BuffTempDbase::Formula {
  int operator()(int base) const {
    // Rounded down before the stacks multiply it: three stacks of 10 % of 100 give 27, not 30.
    const int one = isFixed ? value : FloorToInt(static_cast<float>(value) * 0.01f * static_cast<float>(base));
    return SaturatingInt(static_cast<double>(one) * stacks);
  }
  float operator()(float base) const {
    // Fixed amounts are in hundredths too: a fixed 25 with two stacks adds about 0.5.
    return (isFixed ? 1 : base) * 0.01f * static_cast<float>(value) * static_cast<float>(stacks);
  }

  bool isFixed;
  int value;
  int stacks;
};

void BuffTempDbase::Apply(Entity& carrier, const BuffCfg& cfg, int stacks) {
  Revert(carrier);
  // A triple is mode, attribute, value: {1, 11, -200} takes a fixed 200 ms off normal attacks. An
  // unknown attribute is logged and the other triples still count.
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
  // Forgotten once taken off, so a second call changes nothing.
  _added = {};
  _addSkillsTime.clear();
}

bool BuffTempDbase::_Calculate(const Entity& carrier, int attribType, Formula formula) {
  const EntityDbase& record = carrier.dbase();
  switch (static_cast<Attrib>(attribType)) {
#define VOSTREL_CALCULATE(number, Type, name, Name)                               \
  case Attrib::Name:                                                              \
    _added.name = formula(ShareOf(Attrib::Name, record.name, record.base##Name)); \
    break;
    VOSTREL_FIGHT_ATTRIBS(VOSTREL_CALCULATE)
#undef VOSTREL_CALCULATE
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
    // A share is of the configured cooldown: -20 on 1000 ms with two stacks gives -400.
    if (skill->IsNormakAtk() == ofNormalAttack)
      _addSkillsTime.push_back({skill->skillId(), formula(skill->cfg().cdTime)});
  }
}

void BuffTempDbase::_AddTo(Entity& carrier, int sign) const {
  EntityDbase& record = carrier.dbase();
#define VOSTREL_ADD(number, Type, name, Name) record.name = Plus(record.name, sign, _added.name);
  VOSTREL_FIGHT_ATTRIBS(VOSTREL_ADD)
#undef VOSTREL_ADD

  // A carrier that is being removed has lost its skills already.
  if (!carrier.skillMgr()) return;
  for (const auto [skillId, milliseconds] : _addSkillsTime) {
    ISkill& skill = *carrier.skillMgr()->TryGetSkill(skillId);
    skill.SetAddCDTime(Plus(skill.addCDTime(), sign, milliseconds));
  }
}

}  // namespace vostrel
