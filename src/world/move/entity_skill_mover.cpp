/*
 * Runs a slide and a throw as two separate tweens over one actor position. A slide measures its
 * free distance once, then sets x and z from the stored start point; a throw sets y, rising first
 * and falling once the rise completes. During a throw the slide keeps the current y, and the throw
 * keeps the current x and z, so the two can overlap.
 */
#include "world/move/entity_skill_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/tween.h"
#include "engine/navigation/walk_grid.h"
#include "world/actor/battle_actor.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

constexpr float kShortestMove = 0.01f;

// Steps ahead cell by cell and keeps the last walkable distance; the start's own cell is not
// tested. With cells of 0.5 and a `moveDis` of 1.2 it returns 1.5 on open ground, and 0.5 if the
// point at 1.0 is blocked.
float FreeDistance(Vector3 start, Vector3 dir, float moveDis) {
  const auto grid = WalkGrid::active();
  if (!grid || dir == Vector3::kZero) return moveDis;
  float distance = 0;
  for (int64_t steps = 1; distance < moveDis; ++steps) {
    const float next = static_cast<float>(steps) * grid->cellSize();
    if (!grid->IsWalkableAt(start + dir * next)) break;
    distance = next;
  }
  return distance;
}

}  // namespace

// Every value but `Back`, `FixDir` included, goes the way the actor faces.
void EntitySkillMover::MoveTo(int sysId, bool canBreak, EntityMoveDir dir, float moveDis, float time) {
  const Vector3 forward = _actorRef->forward();
  MoveTo(sysId, canBreak, dir == EntityMoveDir::Back ? -forward : forward, moveDis, time);
}

void EntitySkillMover::MoveTo(int sysId, bool canBreak, Vector3 dir, float moveDis, float time) {
  if (isMoving() && !_isCanBreak) return;
  dir.y = 0;
  const float distance = FreeDistance(_actorRef->position(), dir, moveDis);
  // Returning before the cancel lets a breakable slide that is under way go on. An infinite
  // `moveDis` without a grid is refused here too.
  if (!std::isfinite(distance) || distance <= kShortestMove) return;

  _isCanBreak = canBreak;
  _moveSysId = sysId;
  _moveDir = dir;
  _startPos = _actorRef->position();
  Tween::Cancel(_moveTweenId);
  _moveTweenId = Tween::Value(0, distance, time, {this, &EntitySkillMover::_OnMoveUpdate})
                     .SetEase(Ease::OutExpo)
                     .OnComplete({this, &EntitySkillMover::StopMove})
                     .id();
  _entity->SetSkillMove();
  _entity->StopMove();
}

void EntitySkillMover::_OnMoveUpdate(float distance) {
  Vector3 position = _startPos + _moveDir * distance;
  position.y = _entity->IsSkillFly() ? _actorRef->position().y : SceneMgr::sceneHeight();
  _actorRef->SetPosition(position);
}

bool EntitySkillMover::StopMove() {
  if (!isMoving()) return false;
  Tween::Cancel(std::exchange(_moveTweenId, 0));
  _moveSysId = 0;
  _entity->SetNotSkillMove();
  return true;
}

void EntitySkillMover::FlyTo(float height, float stayTime, float riseTime, float fallingTime) {
  // Thrown again at 2 above the ground with a `height` of 3, it rises to 5.
  const float flyHeight = std::max(_actorRef->position().y - SceneMgr::sceneHeight(), 0.0f) + height;
  Tween::Cancel(_flyTweenId);
  _flyTweenId = Tween::Value(0, flyHeight, riseTime, {this, &EntitySkillMover::_OnFlyUpdate})
                    .SetEase(Ease::OutExpo)
                    .OnComplete({this, [=, this] { _Fall(flyHeight, stayTime, fallingTime); }})
                    .id();
  _entity->SetSkillFly();
  _entity->StopMove();
}

// Takes over `_flyTweenId` from the finished rise, so that a cancel reaches whichever phase is
// running. The flying state lasts through the stay and ends on landing.
void EntitySkillMover::_Fall(float flyHeight, float stayTime, float fallingTime) {
  _flyTweenId = Tween::Value(flyHeight, 0, fallingTime, {this, &EntitySkillMover::_OnFlyUpdate})
                    .SetDelay(stayTime)
                    .SetEase(Ease::InExpo)
                    .OnComplete({this, [this] { _entity->SetNotSkillFly(); }})
                    .id();
}

void EntitySkillMover::_OnFlyUpdate(float height) {
  const Vector3 position = _actorRef->position();
  _actorRef->SetPosition({position.x, SceneMgr::sceneHeight() + height, position.z});
}

void EntitySkillMover::OnReuse() {
  Tween::Cancel(std::exchange(_flyTweenId, 0));
  StopMove();
  EntityComponent::OnReuse();
}

}  // namespace vostrel
