#pragma once

// Buffs and damage. Times are milliseconds.

#include "config/table.h"

namespace vostrel {

struct BuffCfg {
  int id;
  int efectType;   ///< BuffEffectType bits.
  int overlay;     ///< Most stacks.
  int time;        ///< 0 or less: until removed.
  int applyTimes;  ///< Above 0: acts this often, once every interval.
  int interval;
  int immediately;  ///< 1: first acts when applied.
  int dmgID;
  int type;                  ///< 0: harmful.
  std::vector<int> attribs;  ///< Triples of calculation, attribute and value.
  int shield;
  int fxId;  ///< Effect id.
  int uIFxId;
  std::string desc;
};
struct BuffCfgMgr : TableById<BuffCfg, "Buff", "BUFF表.xlsx"> {};

struct DamageCfg {
  int id;
  int dmgType;  ///< 1: damage; 2: cure.
  int bastAttrType;
  float percentVal;  ///< Factor on the attack value.
  int fixVal;
  std::vector<float> hitBack;  ///< Distance, time.
  std::vector<float> backBackTime;
  std::vector<float> hitFly;  ///< Height, stay time, rise time, fall time.
  std::string deadAst;        ///< Action set of a target that this hit kills.
  int hitSkill;               ///< Skill that the attacker casts after the hit.
  Vector3 shakePos;
  int shakeNum;
  float shakeTime;
};
struct DamageCfgMgr : TableById<DamageCfg, "Damage", "伤害表.xlsx"> {};

struct AttackBuffCfg {
  int id;
  int eventType;
  int icon;
  std::string name;
  std::string desc;
  int effectIcon;
  int floor;
  int buffType;
  float buffValue;
  int weight;
};
struct AttackBuffCfgMgr : TableById<AttackBuffCfg, "AttackBuff", "L22攻击事件表出现buff.xlsx"> {};

struct ElementCfg {
  int id;
  int icon;
  int iconVague;
  int effect;
  int priority;
  int elementReward;
  int winEvent;
  int weight;
};
struct ElementCfgMgr : TableById<ElementCfg, "Element", "L11元素表.xlsx"> {};

}  // namespace vostrel
