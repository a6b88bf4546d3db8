/*
 * Supplies the flights behind the hooks of IProjectile: PrepareMotion runs once at the start, then
 * DoExecute on each update, and TryAtk after a move that did not end the flight. The linear and
 * thrown kinds end by themselves, while the static one only spaces out its attacks.
 */
#include "world/battle/projectile_kinds.h"

#include <algorithm>
#include <cmath>

#include "app/services/time_mgr.h"
#include "config/tables/projectile_tables.h"
#include "engine/math/portable.h"

namespace vostrel {

void LinearProjectile::PrepareMotion() {
  _moveForward = forward();
  _moveTotalDis = 0;
  _speed = cfg().speed;
  _isAddSpeed = cfg().acceleration != 0;
}

bool LinearProjectile::DoExecute(float deltaTime) {
  const float step = _speed * deltaTime;
  _moveTotalDis += step;
  // The step is counted before it is made: with a range of 10, 9.5 flown and a step of 1, the
  // flight ends at 9.5.
  if (_moveTotalDis > cfg().range) return false;
  SetPosition(position() + _moveForward * step);
  if (_isAddSpeed) UpdateMoveSpeed(deltaTime);
  return true;
}

void LinearProjectile::UpdateMoveSpeed(float deltaTime) {
  _speed += cfg().acceleration * deltaTime;
  // The sign of the acceleration tells from which side maxSpeed is neared.
  _isAddSpeed = cfg().acceleration > 0 ? _speed < cfg().maxSpeed : _speed > cfg().maxSpeed;
}

void ParabolaProjectile::OnReuse() {
  _targetPos.reset();
  IProjectile::OnReuse();
}

void ParabolaProjectile::PrepareMotion() {
  constexpr float kWeakestGravity = -10;
  _moveForward = forward();
  _currentAngle = shooter() ? shooter()->eulerAngles() : eulerAngles();
  // Gravity is never weaker than -10: an acceleration of 4 gives -10, and 15 gives -15.
  _gravity = std::min(-cfg().acceleration, kWeakestGravity);

  const Vector3 way = _targetPos ? *_targetPos - position() : _moveForward * cfg().range;
  // A target beyond the range is still aimed at, only faster: 20 away with range 10 and speed 5
  // takes 2 seconds.
  _time = (_targetPos ? std::min(way.magnitude(), cfg().range) : cfg().range) / cfg().speed;
  // A speed of 0 gives an infinite time or no number; the time is then 0 and the first DoExecute
  // ends the flight.
  if (std::isfinite(_time) && _time > 0) {
    // The upward speed makes up for the fall: for a level throw of 2 seconds at gravity -10 it is
    // 10.
    _moveSpeed = {way.x / _time, way.y / _time - _gravity * _time / 2, way.z / _time};
  } else {
    _time = 0;
  }
}

bool ParabolaProjectile::DoExecute(float deltaTime) {
  if (_time <= 0) return false;
  _time -= deltaTime;
  _moveSpeed.y += _gravity * deltaTime;
  SetPosition(position() + _moveSpeed * deltaTime);

  // At the top of a flight with no sideways speed the slope is 0 / 0.
  _currentAngle.z = _moveSpeed.y == 0 ? 0 : portable::Atan(_moveSpeed.y / _moveSpeed.x) * kRadToDeg;
  SetEulerAngles(_currentAngle * _moveForward.x);
  return true;
}

bool StaticProjectile::TryAtk() {
  const int64_t now = TimeMgr::clientStartup();
  if (now < _nextAttackTime) return false;
  // Counted from now, not from the time that was due, so a late frame brings no burst of attacks.
  _nextAttackTime = now + cfg().hitInterval;
  return true;
}

}  // namespace vostrel
