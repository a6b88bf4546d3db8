#pragma once

// Models, appearances and effects. Times are milliseconds, angles degrees.

#include "config/table.h"

namespace vostrel {

struct ModelCfg {
  int id;
  std::string assetPath;
  std::string assetName;
};
struct ModelCfgMgr : TableById<ModelCfg, "Model", "模型.xlsx"> {};

struct AppearanceCfg {
  int id;
  int posType;  ///< An entity wears one appearance for each position.
  int modelId;
  std::string hangPoint;  ///< Node of the entity's model; empty for its root.
  std::vector<float> pos;
  std::vector<float> rotation;
  int action;  ///< Action id.
};
struct AppearanceCfgMgr : TableById<AppearanceCfg, "Appearance", "装备外形表.xlsx"> {};

struct EffectCfg {
  int id;
  std::string memo;
  std::string assetPath;
  std::string assetName;
  int delayTime;
  int time;  ///< 0 or less loops.
  Vector3 scale;
  Vector3 offset;
  bool isTail;
  int hierarchic;  ///< Sorting step, in thousands.
  int audioId;     ///< Sound id.
};
struct EffectCfgMgr : TableById<EffectCfg, "Effect", "特效.xlsx"> {};

}  // namespace vostrel
