#pragma once

#include <memory>
#include <string_view>

#include "engine/base/weak.h"
#include "engine/math/vector.h"

namespace vostrel {

class GObject;
struct SceneCfg;
struct SceneResCfg;

/// The `type` of a scene row.
struct SceneType {
  static constexpr int Login = 1, Hall = 2, Instance = 100, PVP = 101;
};

struct LogicSceneId {
  static constexpr int Login = 1, Hall = 2;
};

/// What is known of the current scene, or of the one before. Until the first switch all of it is zero or empty.
class SceneInfo {
 public:
  void SetData(std::shared_ptr<const SceneCfg> cfg, std::shared_ptr<const SceneResCfg> resCfg);
  /// Copies all but the ground's height and extent.
  void ApplyData(const SceneInfo& info);
  /// Music that the previous scene had too plays on.
  void PlaySceneMusic(const SceneInfo& previous);

  const SceneCfg* cfg() const { return _cfg.get(); }
  const SceneResCfg* resCfg() const { return _resCfg.get(); }
  int id() const;
  int resId() const;
  int type() const;
  std::string_view assetPath() const;
  std::string_view assetName() const;
  /// No table names a scene's music, so this stays 0 and the scripts play it.
  int musicId() const { return _musicId; }
  int musicUniqueId() const { return _musicUniqueId; }

  /// The background loaded last.
  Weak<GObject> sceneBackGround;
  /// The ground's height and corners. Only a path finder that has a grid knows them.
  float height = 0;
  Vector3 minPos;
  Vector3 maxPos;

 private:
  std::shared_ptr<const SceneCfg> _cfg;
  std::shared_ptr<const SceneResCfg> _resCfg;
  int _musicId = 0;
  int _musicUniqueId = 0;
};

}  // namespace vostrel
