#pragma once

// Scenes, sounds and other assets by id.

#include "config/table.h"

namespace vostrel {

struct SceneCfg {
  int id;
  int resId;  ///< SceneRes id.
  int type;   ///< A SceneType.
  Vector3 camPos;
  float camType;       ///< 1: perspective; otherwise orthographic.
  int isOrthFitWidth;  ///< 1: camView is divided by the screen's aspect.
  float camView;       ///< Field of view, or orthographic size.
  Vector3 camRotation;
  std::vector<float> camRange;  ///< Least x, least y, most x, most y; any other count means no limits.
  int disabledShadows;          ///< Despite its name, 1 turns shadows on.
  float shadowDistance;
  std::vector<std::string> lightCullingMask;  ///< Layer names; empty turns the main light off.
  std::vector<int> bindUI;
};
struct SceneCfgMgr : TableById<SceneCfg, "Scene", "逻辑场景.xlsx"> {};

struct SceneResCfg {
  int id;
  std::string assetPath;
  std::string assetName;
};
struct SceneResCfgMgr : TableById<SceneResCfg, "SceneRes", "场景资源.xlsx"> {};

struct SoundCfg {
  int id;
  std::string assetPath;
  std::string assetName;
  bool isLoop;
  bool isMusic;
  int delayTime;  ///< Milliseconds.
  int priority;
};
struct SoundCfgMgr : TableById<SoundCfg, "Sound", "音效.xlsx"> {};

struct OtherAssetsCfg {
  int id;  ///< Row 1 is the text settings asset.
  std::string assetPath;
  std::string assetName;
};
struct OtherAssetsCfgMgr : TableById<OtherAssetsCfg, "OtherAssets", "其他资源.xlsx"> {};

}  // namespace vostrel
