#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vostrel {

/// Swings its object about the pose that it had when the shake began, and puts it back there at the end. It is
/// enabled only while it shakes.
class SimpleShake : public Component {
 public:
  /// How the amplitude changes from one period to the next.
  enum class RangeType { Fix, Random, Degression };

  /// A running shake starts over, from the pose at which it first began.
  void StartShake();

  void Fields(FieldList& fields) override;

  Vector3 posShake;
  Vector3 angleShake;
  float shakeTime = 0.2f;  ///< Seconds for each period.
  int shakeCount = 6;
  bool bothDir = true;  ///< A whole wave in each period; otherwise half a wave.
  RangeType rangeType = RangeType::Degression;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  void Prepare();
  void RestorePose();
  Vector3 NextAmplitude(Vector3 configured, Vector3 current) const;

  bool _hasPosShake = false;
  bool _hasAngleShake = false;
  bool _isEnabled = false;
  float _currentTime = 0;
  int _shakeDirValue = 2;
  int _curShakeCount = 0;
  Vector3 _curPosShake;
  Vector3 _curAngleShake;
  Vector3 _startPos;
  Vector3 _startAngles;
};

}  // namespace vostrel
