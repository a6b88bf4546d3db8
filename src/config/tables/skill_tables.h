#pragma once

// Skills, actions, AI rates and battle settings.

#include "config/table.h"

namespace vostrel {

struct SkillCfg {
  int id;
  int icon;
  int bigIcon;
  std::string name;
  int priority;  ///< Highest first.
  std::string desc;
  int autoUse;
  int needTarget;  ///< 1: not cast without a target.
  int ifCancel;    ///< 1: may be cast during another skill's lockTime.
  int skillLv;
  int nextID;
  int skillShow;
  int maxTimes;              ///< Charges, when above 1.
  int cdTime;                ///< Milliseconds of cooldown, or for one charge to return.
  int lockTime;              ///< Milliseconds for which the caster is held after a cast.
  std::string actionSet;     ///< Empty: never cast.
  int inheritTarget;         ///< 1: takes a target from the attack range.
  int target;                ///< A SkillTargetType.
  int attackRangeID;         ///< Range id.
  std::vector<int> dmgID;    ///< Damage id of each hit.
  std::vector<int> addBuff;  ///< Buff ids for every target hit.
};
struct SkillCfgMgr : TableById<SkillCfg, "Skill", "技能表.xlsx"> {};

struct ActionCfg {
  int id;
  int priority;
  CellDict<std::string, std::string> actions;
};
struct ActionCfgMgr : TableById<ActionCfg, "Action", "动作表.xlsx"> {};

struct AICfg {
  int id;
  std::vector<int> activeBehavior;
  std::vector<int> activeRate;
  std::vector<int> activeInterval;
  std::vector<int> behitActive;
  std::vector<int> behitRate;
  std::vector<int> behitInterval;
  std::vector<int> lockActive;
  std::vector<int> lockRate;
  std::vector<int> lockInterval;
  std::vector<float> switchShielRate;
  std::vector<int> switchIds;
  int followID;
};
struct AICfgMgr : TableById<AICfg, "AI", "AI.xlsx"> {};

struct BattleGlobalConfigCfg {
  std::string id;
  std::string data;  ///< Row "AIFile": the data file of the behaviour trees.
  int intData;
  float floatData;
  std::vector<std::string> strArrData;  ///< Row "ActionSetFiles": the data files of the action sets.
};
struct BattleGlobalConfigCfgMgr : TableById<BattleGlobalConfigCfg, "BattleGlobalConfig", "战斗全局配置表.xlsx"> {};

}  // namespace vostrel
