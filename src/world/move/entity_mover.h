#pragma once

#include "engine/base/delegate.h"
#include "world/move/entity_path_mover.h"

namespace vostrel {

/// Walks an entity for one owner at a time, known by a `MoveSysIds` number. While its walking is locked the entity
/// stands still and keeps its path.
class EntityMover final : public EntityPathMover {
 public:
  /// Hears of the arrival, of a path that was not found, and of another owner taking over. It is dropped without a call
  /// when the move is stopped, when its own owner names a new destination and when the entity dies.
  using OnComplete = Delegate<void(int sysId, bool isSuccess)>;

  /// False while walking is locked, and when the former owner answers with a move of its own.
  bool MoveTo(int sysId, Vector3 dstPos, OnComplete onComplete = nullptr);
  /// False when there was no such move to stop.
  bool StopMove();
  bool StopMove(int sysId) { return sysId == _sysId && StopMove(); }

  using EntityPathMover::IsMoving;
  bool IsMoving(int sysId) const { return sysId == _sysId && IsMoving(); }

  void OnDead() override { _DropMove(); }
  /// The death sequence stops the animation a frame after the death, unless a revive comes first.
  void OnRevive() override { StopMoveAnim(); }
  void OnReuse() override;

 private:
  void OnPathMoveComplete(bool isSuccess) override;
  /// Ends the present move as a failure. False when its owner's answer leaves no room for another.
  bool _TakeOver();
  void _DropMove();

  int _sysId = 0;
  OnComplete _onComplete;
};

}  // namespace vostrel
