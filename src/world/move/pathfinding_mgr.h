#pragma once

#include <memory>

#include "world/move/pathfinding.h"

namespace vostrel {

/// Hides which pathfinder is installed.
class PathfindingMgr {
 public:
  /// Cancels the requests of the pathfinder that was installed before.
  static void Init(std::unique_ptr<PathfindingBase> pathfinding = std::make_unique<SimplePathfinding>());
  static Routine InitSceneNav(SceneInfo* sceneInfo);

  /// The request's id. The answer may come before this returns; cancel the request once the path has served.
  static int CalculatePath(Vector3 start, Vector3 end, OnPathComplete onComplete);
  /// An unknown id does nothing.
  static void CancelPathfinding(int uniqueId);
  static void CancelAllPathfinding();
  /// Room in the installed pathfinder for `count` requests open at once.
  static void Reserve(size_t count);
};

}  // namespace vostrel
