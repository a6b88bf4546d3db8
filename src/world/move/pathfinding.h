#pragma once

#include <span>
#include <utility>
#include <vector>

#include "core/pools/obj_pool.h"
#include "engine/base/delegate.h"
#include "engine/loop/routine.h"
#include "engine/math/vector.h"

namespace vostrel {

class PathfindingBase;
class PathfindingResult;
class SceneInfo;

using OnPathComplete = Delegate<void(const PathfindingResult&)>;

/// One request for a path, and its answer. It is pooled, and lasts until the request is cancelled.
class PathfindingResult : public IReusableObj, public Tracked {
 public:
  int uniqueId() const { return _uniqueId; }
  Vector3 start() const { return _start; }
  Vector3 end() const { return _end; }
  bool error() const { return _error; }
  std::span<const Vector3> paths() const { return _paths; }
  int pathCount() const { return static_cast<int>(_paths.size()); }

  void InitPath(PathfindingBase* mgr, int uniqueId, Vector3 start, Vector3 end, OnPathComplete onComplete);
  virtual void StartPath() = 0;
  /// True when the result could go back to its pool at once.
  virtual bool Cancel();
  void OnReuse() override;

 protected:
  /// The callback may cancel the request: touch nothing afterwards.
  void Complete();

  Weak<PathfindingBase> _mgr;
  std::vector<Vector3> _paths;
  bool _error = false;

 private:
  int _uniqueId = 0;
  Vector3 _start;
  Vector3 _end;
  OnPathComplete _onComplete;
};

/// A way of finding paths, with its open requests.
class PathfindingBase : public Tracked {
 public:
  /// Prepares a scene that has just been loaded.
  virtual Routine InitSceneNav(SceneInfo* sceneInfo);
  void CalculatePath(int uniqueId, Vector3 start, Vector3 end, OnPathComplete onComplete);
  void CancelPathfinding(int uniqueId);
  void CancelAllPathfinding();
  /// Room for `count` requests open at once, and as many results made ahead, so that they need no memory.
  void Reserve(size_t count);

 private:
  using Requests = std::vector<std::pair<int, PathfindingResult*>>;

  virtual PathfindingResult* GetPathfindingResult() = 0;
  /// Has the pool of this pathfinder's results own at least `count`.
  virtual void ReserveResults(size_t count) = 0;
  Requests::iterator _PlaceOf(int uniqueId);

  Requests _pathResults;  // sorted by id
};

/// Answers at once with the straight line.
class SimplePathfinding : public PathfindingBase {
  PathfindingResult* GetPathfindingResult() override;
  void ReserveResults(size_t count) override;
};

/// Searches the scene's walk grid on a worker thread. In a scene without one every request fails.
class AstartPathfinding : public PathfindingBase {
 public:
  /// Takes the scene's borders and ground height from the grid.
  Routine InitSceneNav(SceneInfo* sceneInfo) override;

 private:
  PathfindingResult* GetPathfindingResult() override;
  void ReserveResults(size_t count) override;
};

/// Holds the place of a search over a navigation mesh: its requests are never answered.
class NavMeshPathfinding : public PathfindingBase {
  PathfindingResult* GetPathfindingResult() override;
  void ReserveResults(size_t count) override;
};

}  // namespace vostrel
