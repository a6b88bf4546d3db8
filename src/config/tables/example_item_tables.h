/*
 * Declares three row layouts without an `id` field, so their managers list their keys themselves
 * instead of using `TableById`. `itemId` finds one row, while `itemType` and `itemName` find
 * lists.
 */
#pragma once

// The three tables of the example workbook, which between them use most cell syntaxes.

#include "config/table.h"

namespace vostrel {

struct ItemsCnCfg {
  int64_t itemId;
  int itemType;
  std::string itemName;
  int useLevel;
  std::vector<int> itemList;
  CellDict<std::string, std::string> itemsDict;
  bool itemBool;
  float itemFloat;
  std::vector<Vector2> itemVector2;
  CellDict<std::string, Vector3> itemVector3;
  std::string desc_cn;
};
// The key templates refer to `itemId`, `itemType` and `itemName` by name, so renaming one of these
// fields breaks the build.
struct ItemsCnCfgMgr : Table<ItemsCnCfg, "ItemsCn", "示例配置文件.xlsx", ByItemId, ByItemType, ByItemName> {};

struct ItemsEnCfg {
  int64_t itemId;
  int itemType;
  std::string itemName;
  int useLevel;
  std::vector<int> itemList;
  CellDict<std::string, std::string> itemsDict;
  bool itemBool;
  float itemFloat;
  std::vector<Vector2> itemVector2;
  CellDict<std::string, Vector3> itemVector3;
  std::string desc_en;
};
struct ItemsEnCfgMgr : Table<ItemsEnCfg, "ItemsEn", "示例配置文件.xlsx", ByItemId, ByItemType, ByItemName> {};

// Has both `userLevel` and `useLevel`, which are separate columns.
struct ItemsEmptyCfg {
  int64_t itemId;
  int itemType;
  std::string itemName;
  std::string itemDesc;
  int userLevel;
  std::vector<int> itemList;
  CellDict<std::string, std::string> itemDict;
  bool itemBool;
  float itemFloat;
  double itemDouble;
  std::string orgBundleName;
  std::string orgAssetName;
  IntPair intPair;
  std::vector<IntPair> lstIntPair;
  int useLevel;
  std::vector<Vector2> itemVector2;
  CellDict<std::string, Vector3> itemVector3;
};
// Has no `ByItemName`, so although the rows hold an `itemName`, it cannot be looked up here.
struct ItemsEmptyCfgMgr : Table<ItemsEmptyCfg, "ItemsEmpty", "示例配置文件.xlsx", ByItemId, ByItemType> {};

}  // namespace vostrel
