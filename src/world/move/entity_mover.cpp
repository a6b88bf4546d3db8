/*
 * Lends an entity's walking to one owner at a time. `MoveTo` settles who holds it and leaves the
 * path to the base class, which reports the end through `OnPathMoveComplete`.
 */
#include "world/move/entity_mover.h"

namespace vostrel {

bool EntityMover::MoveTo(int sysId, Vector3 dstPos, OnComplete onComplete) {
  if (_entity->IsLockMove()) return false;
  if (IsMoving(sysId)) {
    // The same destination keeps the path and the earlier callback; the new callback is dropped.
    if (dstPos.x == _dstPos.x && dstPos.z == _dstPos.z) return true;
    StopPathMove();
  } else if (IsMoving() && !_TakeOver()) {
    return false;
  }
  _sysId = sysId;
  // Set before the move begins, since a very short one completes inside `BeginPathMove`.
  _onComplete = std::move(onComplete);
  BeginPathMove(dstPos);
  return true;
}

bool EntityMover::_TakeOver() {
  StopPathMove();
  const Weak<EntityMover> self = this;
  OnPathMoveComplete(false);
  // The former owner's callback may have destroyed this mover or begun a move.
  if (!self || IsMoving()) return false;
  if (!_entity->IsLockMove()) return true;
  StopMoveAnim();
  return false;
}

bool EntityMover::StopMove() {
  if (!IsMoving()) return false;
  _DropMove();
  StopMoveAnim();
  return true;
}

void EntityMover::OnPathMoveComplete(bool isSuccess) {
  // Both fields are cleared before the call, so a move begun by the callback keeps its own.
  std::exchange(_onComplete, nullptr)(std::exchange(_sysId, 0), isSuccess);
}

void EntityMover::_DropMove() {
  _sysId = 0;
  _onComplete = nullptr;
  StopPathMove();
}

void EntityMover::OnReuse() {
  _DropMove();
  EntityPathMover::OnReuse();
}

}  // namespace vostrel
