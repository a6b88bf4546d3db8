#pragma once

// Heroes, their levels and traits, and robots.

#include "config/table.h"

namespace vostrel {

struct HeroCfg {
  int id;
  std::string name;  ///< Text id.
  std::string desc;
  int icon;
  int baseModleID;                 ///< Model id.
  std::vector<int> baseAppearIds;  ///< Default appearances, one for each position.
  std::vector<int> initialEquId;
  int type;
  int deadEffect;  ///< Effect id.
  int deadSound;
  int pow;
  float hPCoefficient;   ///< Hit points for each point of fighting value.
  float aTKCoefficient;  ///< Attack for each point of fighting value.
  int actionID;          ///< Default Action id.
  int unlockTips;
  int previewID;
};
struct HeroCfgMgr : TableById<HeroCfg, "Hero", "英雄表.xlsx"> {};

struct HeroLevelCfg {
  int levelId;  ///< Hero id * 100 + level.
  int modelId;
  std::vector<float> size;  ///< Radius, then an optional height.
  int viewRangeID;          ///< Range id.
  int attackId;             ///< Skill id of the normal attack.
  std::vector<int> skillID;
  std::vector<int> passiveSkill;
  float atkSpeed;
  float moveSpeed;
  int ai;
  int lvUpGold;
  std::vector<int> lvUpItem;
  int worth;
};
struct HeroLevelCfgMgr : Table<HeroLevelCfg, "HeroLevel", "英雄等级表.xlsx", ByLevelId> {};

struct PropertyCfg {
  int id;
  int icon;
  std::string name;
  std::string desc;
};
struct PropertyCfgMgr : TableById<PropertyCfg, "Property", "角色特性表.xlsx"> {};

struct RobotCfg {
  int id;
  int map;
  int building;
  CellDict<int, int> objectLv;
  CellDict<int, std::vector<int>> hero;
  std::vector<int> equipList;
  std::vector<int> power;
  int shield;
  int buildingUnlockNum;
};
struct RobotCfgMgr : TableById<RobotCfg, "Robot", "F机器人表.xlsx"> {};

}  // namespace vostrel
