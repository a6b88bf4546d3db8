#pragma once

#include "engine/math/vector.h"
#include "world/entity/entity_component.h"

namespace vostrel {

class PathfindingResult;

/// Keeps an entity's one request for a path.
class EntityPathfinding : public EntityComponent {
 public:
  bool isFindingPath() const { return _isFindingPath; }

 protected:
  /// From where the actor stands. One of the two callbacks may come before this returns.
  void StartPathfinding(Vector3 end);
  /// Also lets go of a path that has been found.
  void CancelPathfinding();

  virtual void OnPathFindingFailed() = 0;
  virtual void OnPathFindingSucc() = 0;

  Weak<const PathfindingResult> _pathResult;

 private:
  void _OnPathComplete(const PathfindingResult& result);

  bool _isFindingPath = false;
  int _pathId = 0;
};

/// Walks an entity along a path at its own speed and height, while the action set "Move" plays.
class EntityPathMover : public EntityPathfinding {
 public:
  /// A path is being walked or looked for.
  bool IsMoving() const { return _isMovingPath || isFindingPath(); }

  void Update(float deltaTime) override;
  void OnReuse() override;

 protected:
  /// The move may be complete before this returns.
  void BeginPathMove(Vector3 dstPos);
  /// Tells nobody, and leaves the animation running.
  void StopPathMove();
  void StopMoveAnim();

  virtual void OnPathMoveComplete(bool isSuccess) = 0;

  Vector3 _dstPos;

 private:
  void OnPathFindingFailed() override { _OnMoveComplete(false); }
  void OnPathFindingSucc() override;
  void PlayMoveAnim();
  void Face2NextPos();
  float GetMoveSpeed() const { return _dbaseRef->speed; }
  /// False when there is no further point.
  bool _MoveToNextPos();
  void _OnMoveComplete(bool isSuccess);

  bool _isMovingPath = false;
  int _moveCookie = 0;
  int _pathIndex = 0;
  /// What is left of the way to `_nextPos`.
  float _moveDis = 0;
  Vector3 _nextPos;
  Vector3 _moveDir;
};

}  // namespace vostrel
