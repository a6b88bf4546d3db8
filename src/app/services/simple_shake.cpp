/*
 * Moves the object on a sine wave in each late update until the configured number of periods is
 * used up. Enabling the component begins a shake: `OnEnable` records the rest pose, `OnLateUpdate`
 * offsets from it, and `OnDisable` puts it back.
 */
#include "app/services/simple_shake.h"

#include <cmath>
#include <utility>

#include "engine/loop/random.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

const ComponentRegistration<SimpleShake> kRegistration{"SimpleShake"};

float RandomWithin(float amplitude) { return Random::Range(-amplitude, amplitude); }

}  // namespace

void SimpleShake::Fields(FieldList& fields) {
  fields("posShake", posShake);
  fields("angleShake", angleShake);
  fields("shakeTime", shakeTime);
  fields("shakeCount", shakeCount);
  fields("bothDir", bothDir);
  fields("rangeType", rangeType);
}

void SimpleShake::StartShake() {
  // Enabling is what records the pose. A running shake skips that, since its object may be away
  // from its rest place in mid-swing.
  if (!_isEnabled) return SetEnabled(true);
  Prepare();
  RestorePose();
}

void SimpleShake::OnWake() { SetEnabled(false); }

void SimpleShake::OnEnable() {
  _isEnabled = true;
  Prepare();
  _startPos = transform()->localPosition();
  _startAngles = transform()->localEulerAngles();
}

void SimpleShake::OnDisable() {
  // The flag is false until the first `OnEnable`, so a disable before that cannot apply a pose
  // that was never recorded.
  if (std::exchange(_isEnabled, false)) RestorePose();
}

void SimpleShake::Prepare() {
  _currentTime = 0;
  _curPosShake = posShake;
  _curAngleShake = angleShake;
  _shakeDirValue = bothDir ? 2 : 1;
  _hasPosShake = posShake != Vector3{};
  _hasAngleShake = angleShake != Vector3{};
  // With no amplitude at all, the count starts at its end and the next update disables the
  // component.
  _curShakeCount = _hasPosShake || _hasAngleShake ? 0 : shakeCount;
}

void SimpleShake::RestorePose() {
  transform()->SetLocalPosition(_startPos);
  transform()->SetLocalEulerAngles(_startAngles);
}

Vector3 SimpleShake::NextAmplitude(Vector3 configured, Vector3 current) const {
  switch (rangeType) {
    case RangeType::Random:
      return {RandomWithin(configured.x), RandomWithin(configured.y), RandomWithin(configured.z)};
    case RangeType::Degression:
      // With 6 periods, the second swings at 5/6 of the configured size and the last at 1/6.
      return configured * (static_cast<float>(shakeCount - _curShakeCount) / static_cast<float>(shakeCount));
    case RangeType::Fix:
      break;
  }
  return current;
}

void SimpleShake::OnLateUpdate() {
  if (_curShakeCount >= shakeCount) return SetEnabled(false);
  _currentTime += Time::deltaTime();
  // A slow frame may span several periods: 0.5 seconds with a `shakeTime` of 0.2 uses up two and
  // leaves 0.1. A `shakeTime` of 0 runs the count out here, before the division below.
  while (_currentTime >= shakeTime) {
    _currentTime -= shakeTime;
    if (++_curShakeCount >= shakeCount) return RestorePose();
    if (_hasPosShake) _curPosShake = NextAmplitude(posShake, _curPosShake);
    if (_hasAngleShake) _curAngleShake = NextAmplitude(angleShake, _curAngleShake);
  }
  // The sine is 0 at both ends of a period, so a new amplitude causes no jump. With a `shakeTime`
  // of 0.2, a whole wave first peaks at 0.05 seconds and half a wave at 0.1.
  const float swing = std::sin(_currentTime * static_cast<float>(_shakeDirValue) * kPi / shakeTime);
  if (_hasPosShake) transform()->SetLocalPosition(_startPos + _curPosShake * swing);
  if (_hasAngleShake) transform()->SetLocalEulerAngles(_startAngles + _curAngleShake * swing);
}

}  // namespace vostrel
