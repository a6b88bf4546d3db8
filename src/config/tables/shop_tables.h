/*
 * Rows for goods, shop pages, currencies, points and wheel entries, each keyed by id through its
 * manager. They carry no behaviour or state of play, only configured values.
 */
#pragma once

// Shops, currencies, points and the prize wheel.

#include "config/table.h"

namespace vostrel {

struct ShopCfg {
  int id;
  int icon;
  std::string name;
  std::string desc;
  int shopHelp;
  int shopType;
  int type;
  int calss;
  int tagType;
  std::string tag;
  int rewardId;
  int limit;
  int reset;
  int costType;
  // A float holds 0.99 only approximately, and every whole number only up to 16777216, so avoid
  // testing it for equality.
  float costVal;
  std::string inAppId;
  // Both times are kept as text. Parse them before comparing, since text order puts "10" before
  // "9".
  std::string beginTime;
  std::string overTime;
};
struct ShopCfgMgr : TableById<ShopCfg, "Shop", "S01商品表.xlsx"> {};

struct StoreStyleCfg {
  int id;
  std::string columnTitle;
  int page;
  int styleTyp;
  // Sized independently of commodityStyle, so an index valid in one list needs its own check in
  // the other.
  std::vector<int> commodity;
  std::vector<int> commodityStyle;
};
struct StoreStyleCfgMgr : TableById<StoreStyleCfg, "StoreStyle", "S02商店排序表.xlsx"> {};

struct CurrencyCfg {
  int id;
  int smallIcon;
  int icon;
  int maxHold;
  int maxRestore;
  int recoveryInterval;
  int recover;
  CellDict<int, int> exchange;
};
struct CurrencyCfgMgr : TableById<CurrencyCfg, "Currency", "H货币表.xlsx"> {};

struct PointsCfg {
  int id;
  int pointsType;
  int pointsIcon;
  std::string pointsName;
  CellDict<int, int> taskPoints;
  int pointslimit;
  // The required points, rewards and icons are separate lists too; a row with 5 thresholds and 4
  // rewards still fits the type.
  std::vector<int> pointsRequired;
  std::vector<int> pointsReward;
  std::vector<int> pointsRewardIcon;
  int rewardHelp;
  std::vector<int> pointsCompleteIcon;
  std::vector<int> pointsEffects;
  int pointsSchedule;
};
struct PointsCfgMgr : TableById<PointsCfg, "Points", "J积分表.xlsx"> {};

struct SpinCfg {
  int id;
  int icon;
  int weight;
  int rewardID;
  int val;
};
struct SpinCfgMgr : TableById<SpinCfg, "Spin", "转盘表.xlsx"> {};

}  // namespace vostrel
