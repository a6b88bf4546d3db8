/*
 * Rows that describe worlds, the buildings and objects in them, positions and instances, each with
 * a manager that ties it to its table. Rows refer to one another by bare ids, so following a link
 * means a lookup in another manager, which may find nothing.
 */
#pragma once

// Worlds, positions, buildings, objects and instances.

#include "config/table.h"

namespace vostrel {

struct WorldCfg {
  int id;
  std::string name;
  int mapId;
  std::vector<int> startScene;
};
struct WorldCfgMgr : TableById<WorldCfg, "World", "A01世界表.xlsx"> {};

struct MapPosCfg {
  int id;
  // Three separate floats, where InstanceCfg uses a Vector3 for its point, so callers put the
  // vector together themselves.
  float posX;
  float posY;
  float posZ;
};
struct MapPosCfgMgr : TableById<MapPosCfg, "MapPos", "B01位置坐标表.xlsx"> {};

struct BuildingsCfg {
  int id;
  int order;
  std::string name;  ///< Text id.
  int icon;
  int nextScene;
  int senceType;
  int baseplate;
  int constructionModleID;
  int modleID;  ///< Model id.
  int buildEffect;
  int buildEndEffect;
  bool inversion;
  std::vector<int> objects;
  int bGModle;
  int completionRewardIcon;
  int completionReward;
  std::vector<int> completionHero;
  int pos;
  float centerX;
  float centerY;
  float sizeX;
  float sizeY;
  int sceneID;
  float goldIncrease;
  std::vector<int> sceneGroup;
  int sceneFixGold;
  int beHitEffect;
  int damageEffect;
  int fixEffect;
  int repairEffect;
  int world;
  // A list and not a Vector3, so a row may hold too few numbers; check the size before reading x,
  // y or z.
  std::vector<float> stealPos;
  std::vector<float> stealEffectPos;
  // Ints, unlike the float lists around it, so fractions are lost: 1.5 would convert to 1.
  std::vector<int> stolePos;
  int battleSceneID;
  std::vector<float> playerPos;
  std::vector<float> enemyPos;
  std::vector<float> interval;
  int guideID;
};
// ByWorld is a key beside the id, so buildings can be found from their world.
struct BuildingsCfgMgr : Table<BuildingsCfg, "Buildings", "A02建筑表.xlsx", ById, ByWorld> {};

struct ObjectCfg {
  int id;
  std::string name;  ///< Text id.
  int icon;
  int lvMax;
  int unlockCost;
  int previewFixCost;
  int previewModleID;
  int pos;
};
struct ObjectCfgMgr : TableById<ObjectCfg, "Object", "A03物件表.xlsx"> {};

struct ObjectLvCfg {
  int id;
  std::string name;
  int modleID;
  int icon;
  int cost;
  int fixCost;
  int pos;
};
// Names the same workbook as ObjectCfgMgr. Only the table name tells the two apart, so a renamed
// workbook must be changed in both.
struct ObjectLvCfgMgr : TableById<ObjectLvCfg, "ObjectLv", "A03物件表.xlsx"> {};

struct InstanceCfg {
  int id;
  std::string name;
  int stageNum;
  int nextId;
  int dueTime;
  int type;
  int sceneId;
  int difficult;
  float airForceHighly;
  int limitLevel;
  std::vector<int> enemyId;
  std::vector<int> buildings;
  Vector3 bornPoint;
  std::vector<int> rewardId;
  std::vector<int> loseRewardId;
  std::vector<int> chestId;
  int showIcon;
  int victoryType;
};
struct InstanceCfgMgr : TableById<InstanceCfg, "Instance", "F副本配置.xlsx"> {};

}  // namespace vostrel
