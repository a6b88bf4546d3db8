/*
 * Declares the row layouts of five tables and a manager for each, which finds a row by its unique
 * `id`. Fields stand for columns by position, so their order may change only together with the
 * columns.
 */
#pragma once

// Collection cards and equipment.

#include "config/table.h"

namespace vostrel {

struct CardCfg {
  int id;
  std::string name;
  int icon;
  int starRating;
  int unlockScenes;
};
// The table's id is computed from "Card": 100 * (4 * 67 + 49 * 625) = 3089300. Renaming the table
// changes it.
struct CardCfgMgr : TableById<CardCfg, "Card", "图鉴表.xlsx"> {};

struct CardGroupCfg {
  int id;
  std::string name;
  int icon;
  int flag;
  std::vector<int> cardGroupContent;
  int rewardIcon;
  int cardGroupReward;
};
struct CardGroupCfgMgr : TableById<CardGroupCfg, "CardGroup", "图鉴组表.xlsx"> {};

struct EquipCfg {
  int id;
  int type;
  int posTypes;
  int heroId;
  std::string name;
  int icon;
  std::vector<int> appearanceID;
  std::vector<int> banPosTypes;
  int power;
  int rarity;
  std::vector<int> uIControllerID;
  int order;
};
// Only `id` is a key; finding equipment by `type` or `heroId` means walking `GetAllCfgs`.
struct EquipCfgMgr : TableById<EquipCfg, "Equip", "装备表.xlsx"> {};

struct EquipGroupCfg {
  int id;
  int heroId;
  std::string name;
  int icon;
  int iconReceive;
  std::vector<int> equipGroupList;
  int equipGroupReward;
  int equipGroupPower;
};
struct EquipGroupCfgMgr : TableById<EquipGroupCfg, "EquipGroup", "装备组表.xlsx"> {};

struct EquipSortCfg {
  int id;
  int sequence;
  std::string name;
  int icon;
  int selectIcon;
  int notWorn;
  int details;
};
struct EquipSortCfgMgr : TableById<EquipSortCfg, "EquipSort", "装备类型表.xlsx"> {};

}  // namespace vostrel
