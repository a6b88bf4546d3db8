#pragma once

#include "engine/math/vector.h"
#include "world/entity/entity_component.h"

namespace vostrel {

enum class EntityMoveDir { Forward, Back, FixDir };

/// Moves an entity by force: it slides along the ground for a dash or a push, and is thrown into the air. The two can
/// run at once, and each keeps the entity from walking and casting. Times are seconds.
class EntitySkillMover final : public EntityComponent {
 public:
  /// Whether it is sliding.
  bool isMoving() const { return _moveTweenId != 0; }
  /// The `MoveSysIds` owner of the slide, or 0.
  int moveSysId() const { return _moveSysId; }

  /// Ignored during a slide that cannot be broken. On a walk grid the distance is rounded up to whole cells and ends
  /// where the walkable ground does.
  void MoveTo(int sysId, bool canBreak, Vector3 dir, float moveDis, float time);
  /// Along the way that the actor faces, or against it for `Back`.
  void MoveTo(int sysId, bool canBreak, EntityMoveDir dir, float moveDis, float time);
  /// In the air it starts again from the ground, and goes `height` above where it was.
  void FlyTo(float height, float stayTime, float riseTime, float fallingTime);
  /// Ends the slide, and leaves a throw alone. False when there is no slide.
  bool StopMove();

  void OnDead() override { StopMove(); }
  void OnReuse() override;

 private:
  void _OnMoveUpdate(float distance);
  void _OnFlyUpdate(float height);
  void _Fall(float flyHeight, float stayTime, float fallingTime);

  int _flyTweenId = 0;
  int _moveTweenId = 0;
  int _moveSysId = 0;
  bool _isCanBreak = false;
  Vector3 _moveDir;
  Vector3 _startPos;
};

}  // namespace vostrel
