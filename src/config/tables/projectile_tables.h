#pragma once

// Projectiles, volleys, ranges and traps. Times are milliseconds, angles degrees.

#include "config/table.h"

namespace vostrel {

struct AmmoCfg {
  int id;
  std::string desc;
  int type;
  int effectId;  ///< The visible object.
  float width;   ///< Of the hit range.
  float height;  ///< Length of the hit range along the flight.
  int shootType;
  int moveType;  ///< 1: straight; 2: parabola; otherwise stationary.
  float range;   ///< Greatest distance flown.
  float angle;
  float speed;
  float acceleration;
  float maxSpeed;
  int hitInterval;
  int hitTimes;       ///< Hits on one target; 0 or less for no limit.
  int dmgTimes;       ///< Hits in all when piercing; 0 or less for no limit.
  Vector3 deviation;  ///< Offset of the hit range.
  int pierce;         ///< 1: flies on after a hit.
  int dmgID;
  std::vector<int> trapID;  ///< Traps made where it ends.
  int delayTime;
  int bornShake;
  int bornEffect;
  int bornSound;
  int attackEffect;
  int addBuff;
  int behitSound;
};
struct AmmoCfgMgr : TableById<AmmoCfg, "Ammo", "子弹注册表.xlsx"> {};

struct AmmoGroupCfg {
  int id;
  std::vector<int> ammoIds;  ///< The other lists run parallel to this one, and may be shorter.
  std::vector<Vector3> offsetSet;
  std::vector<float> rotateSet;   ///< Turn about y.
  std::vector<float> rotateSetY;  ///< Turn about x.
  float rotateAdd;                ///< Above 0: a random turn within this replaces rotateSet.
  std::vector<int> delayedTime;
  int bornSound;
};
struct AmmoGroupCfgMgr : TableById<AmmoGroupCfg, "AmmoGroup", "子弹组表.xlsx"> {};

struct RangeCfg {
  int id;
  int rangeType;     ///< A RangeType.
  float rangeSize1;  ///< Radius, width or view distance.
  float rangeSize2;  ///< Length of a rectangle.
  float rangeUpHigh;
  float rangeDownHigh;
  Vector3 posOffset;
};
struct RangeCfgMgr : TableById<RangeCfg, "Range", "范围表.xlsx"> {};

struct TrapCfg {
  int id;
  int heroId;
  int liveTime;
  int liveNum;      ///< Skill uses.
  int isSetGround;  ///< 1: placed at ground height.
};
struct TrapCfgMgr : TableById<TrapCfg, "Trap", "Trap.xlsx"> {};

}  // namespace vostrel
