/*
 * Plain rows for items, rewards, drops and drop groups, each with the manager that ties it to its
 * table. Drop groups have a second key, their group; the other three tables are keyed by id alone.
 */
#pragma once

// Items, rewards and drops.

#include "config/table.h"

namespace vostrel {

struct ItemCfg {
  int id;
  int type;
  int needOpen;
  int icon;
  int chestIcon;
  int openIcon;
  std::string name;
  std::string desc;
  std::vector<int> previewQuantity;
  int reward;
};
struct ItemCfgMgr : TableById<ItemCfg, "Item", "D道具表.xlsx"> {};

struct RewardCfg {
  int id;
  // Nothing ties the lengths of these lists together: with 3 types and 2 quantities, index 2 is
  // valid here and out of range there.
  std::vector<int> types;
  std::vector<int> values;
  std::vector<int> quantity;
  std::vector<int> additionalData;
  bool isGrowing;
  std::vector<int> dropId;
};
struct RewardCfgMgr : TableById<RewardCfg, "Reward", "J奖励.xlsx"> {};

struct DropCfg {
  int id;
  std::vector<int> groupData;
  std::vector<int> groupWeights;
  std::vector<int> times;
};
struct DropCfgMgr : TableById<DropCfg, "Drop", "D掉落表.xlsx"> {};

struct DropGroupCfg {
  int id;
  int groupId;
  int valuesId;
  std::vector<int> valuesTimes;
  int valuesWeights;
  int additionalData;
  // An int here but a bool in RewardCfg: 2 stays 2 here and converts to true there.
  int isGrowing;
};
struct DropGroupCfgMgr : Table<DropGroupCfg, "DropGroup", "D掉落组表.xlsx", ById, ByGroupId> {};

}  // namespace vostrel
