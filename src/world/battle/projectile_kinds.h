#pragma once

#include <optional>

#include "world/battle/projectile.h"

namespace vostrel {

/// Flies along the forward axis that it started with, until the next step would pass its range.
class LinearProjectile final : public IProjectile {
 private:
  void PrepareMotion() override;
  bool DoExecute(float deltaTime) override;
  void UpdateMoveSpeed(float deltaTime);

  Vector3 _moveForward;
  float _moveTotalDis = 0;
  float _speed = 0;
  bool _isAddSpeed = false;
};

/// Is thrown at its target position or, without one, as far ahead as its range.
class ParabolaProjectile final : public IProjectile {
 public:
  void SetTargetPos(Vector3 position) override { _targetPos = position; }
  void OnReuse() override;

 private:
  void PrepareMotion() override;
  bool DoExecute(float deltaTime) override;

  std::optional<Vector3> _targetPos;
  float _gravity = 0;
  /// Seconds left.
  float _time = 0;
  Vector3 _moveSpeed;
  Vector3 _moveForward;
  Vector3 _currentAngle;
};

/// Stays where it was put, and attacks at intervals of the client clock.
class StaticProjectile final : public IProjectile {
 private:
  void PrepareMotion() override { _nextAttackTime = 0; }
  bool DoExecute(float /*deltaTime*/) override { return true; }
  bool TryAtk() override;

  int64_t _nextAttackTime = 0;
};

}  // namespace vostrel
