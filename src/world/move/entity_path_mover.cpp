/*
 * Asks for a path and walks the entity along its points. A found path leads to
 * `OnPathFindingSucc`, which picks the first point, and `Update` then steps from point to point.
 * Arrival ends in `_OnMoveComplete`, which releases the path before it tells the derived class.
 * Points are taken at the actor's present height, so a path moves it only in the ground plane.
 */
#include "world/move/entity_path_mover.h"

#include "core/math/math_utility.h"
#include "world/action/ast_cast_agent.h"
#include "world/actor/battle_actor.h"
#include "world/move/pathfinding_mgr.h"

namespace vostrel {
namespace {

constexpr std::string_view kMoveActionSet = "Move";
/// A destination this near, squared, is not walked to.
constexpr float kArrivedSqrDistance = 0.01f;

}  // namespace

void EntityPathfinding::StartPathfinding(Vector3 end) {
  CancelPathfinding();
  // Raised before the request, since the answer can come inside the call and lowers it again.
  _isFindingPath = true;
  const int pathId =
      PathfindingMgr::CalculatePath(_actorRef->position(), end, {this, &EntityPathfinding::_OnPathComplete});
  // An answer that has come already may have ended the move, or begun another with a request of its own.
  if (_isFindingPath && _pathId == 0) _pathId = pathId;
}

void EntityPathfinding::CancelPathfinding() {
  _isFindingPath = false;
  _pathResult = nullptr;
  // Serves a finished path as well: its id is kept after success, so that this call can give it
  // back. The pointer to the result is dropped first.
  if (_pathId != 0) PathfindingMgr::CancelPathfinding(std::exchange(_pathId, 0));
}

void EntityPathfinding::_OnPathComplete(const PathfindingResult& result) {
  _isFindingPath = false;
  // Taken from the result because an answer inside the request comes before `StartPathfinding` has
  // stored the id.
  _pathId = result.uniqueId();
  if (result.error()) {
    CancelPathfinding();
    OnPathFindingFailed();
  } else {
    _pathResult = &result;
    OnPathFindingSucc();
  }
}

void EntityPathMover::BeginPathMove(Vector3 dstPos) {
  const Vector3 position = _actorRef->position();
  _dstPos = {dstPos.x, position.y, dstPos.z};
  // The limit is squared, so it stands for 0.1 units: at a distance of 0.08 the square is 0.0064,
  // and the actor is put on the spot without a path.
  if (MathUtility::SqrDistance(position, _dstPos) <= kArrivedSqrDistance) {
    _actorRef->SetPosition(_dstPos);
    _OnMoveComplete(true);
  } else {
    StartPathfinding(_dstPos);
  }
}

void EntityPathMover::StopPathMove() {
  _isMovingPath = false;
  CancelPathfinding();
}

void EntityPathMover::OnPathFindingSucc() {
  _pathIndex = 0;
  // A path without points counts as an arrival, and no animation starts.
  if (!_MoveToNextPos()) return _OnMoveComplete(true);
  _isMovingPath = true;
  PlayMoveAnim();
}

bool EntityPathMover::_MoveToNextPos() {
  if (!_pathResult || _pathIndex >= _pathResult->pathCount()) return false;
  const Vector3 position = _actorRef->position();
  const Vector3 point = _pathResult->paths()[_pathIndex++];
  _nextPos = {point.x, position.y, point.z};
  _moveDir = MathUtility::Normalize(position, _nextPos);
  // Measured once for each point; `Update` counts it down instead of measuring again.
  _moveDis = MathUtility::Distance(position, _nextPos);
  Face2NextPos();
  return true;
}

void EntityPathMover::Face2NextPos() { _actorRef->LookAt(_nextPos); }

void EntityPathMover::Update(float deltaTime) {
  if (!_isMovingPath || _entity->IsLockMove()) return;
  const float step = GetMoveSpeed() * deltaTime;
  // With 0.2 left and steps of 0.15, the first leaves 0.05 and moves the actor. The second gives
  // -0.1, so the actor is set exactly on the point; the overshoot is not carried into the next
  // stretch.
  _moveDis -= step;
  if (_moveDis > 0) return _actorRef->SetPosition(_actorRef->position() + _moveDir * step);
  _actorRef->SetPosition(_nextPos);
  if (!_MoveToNextPos()) _OnMoveComplete(true);
}

void EntityPathMover::_OnMoveComplete(bool isSuccess) {
  StopPathMove();
  const Weak<EntityPathMover> self = this;
  OnPathMoveComplete(isSuccess);
  // The callback may destroy this mover or begin another move, whose animation has to go on.
  if (self && !IsMoving()) StopMoveAnim();
}

void EntityPathMover::PlayMoveAnim() {
  // A set that is still playing is kept, so a new path does not restart the animation.
  if (_actorRef->IsAstPlaying(_moveCookie)) return;
  AstCastAgent& agent = AstCastAgent::Get(*_actorRef);
  _moveCookie = agent.cookie;
  agent.DoCast(kMoveActionSet);
}

void EntityPathMover::StopMoveAnim() {
  if (_moveCookie > 0) _actorRef->CancelActionSet(std::exchange(_moveCookie, 0));
}

void EntityPathMover::OnReuse() {
  StopPathMove();
  // The cookie belongs to the former life. It is forgotten so that a later `StopMoveAnim` cannot
  // cancel a set by it.
  _moveCookie = 0;
  EntityPathfinding::OnReuse();
}

}  // namespace vostrel
