#pragma once

#include <vector>

#include "world/battle/damage_cmds.h"
#include "world/entity/fight_attribs.h"

namespace vostrel {

struct BuffCfg;

/// What a buff remembers: its source's attributes, and the amounts that it has added to its carrier.
class BuffTempDbase {
 public:
  // Room for a fighter's skills, kept across the buff's uses.
  BuffTempDbase() { _addSkillsTime.reserve(4); }
  /// Replaces the amounts added so far with those of `stacks` stacks of the row's attribute triples.
  void Apply(Entity& carrier, const BuffCfg& cfg, int stacks);
  /// Takes the added amounts back off.
  void Revert(Entity& carrier);

  IDmgAttribs source;

 private:
  struct Amounts {
#define VOSTREL_AMOUNT(number, Type, name, Name) Type name = 0;
    VOSTREL_FIGHT_ATTRIBS(VOSTREL_AMOUNT)
#undef VOSTREL_AMOUNT
  };
  struct SkillTime {
    int skillId;
    int milliseconds;
  };
  struct Formula;

  /// False for an unknown attribute.
  bool _Calculate(const Entity& carrier, int attribType, Formula formula);
  void _CalculateSkillTimes(const Entity& carrier, bool ofNormalAttack, Formula formula);
  void _AddTo(Entity& carrier, int sign) const;

  Amounts _added;
  std::vector<SkillTime> _addSkillsTime;
};

}  // namespace vostrel
