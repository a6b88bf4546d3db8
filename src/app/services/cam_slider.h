#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vostrel {

/// Drags its object, the main camera, with the pointer while a press on the world lasts.
class ICamSlider : public Component {
 public:
  void SetPosLimit(float minX, float minY, float maxX, float maxY);
  void SetSpeed(float speed) { _speed = speed; }

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;

  virtual void UpdateCamPos(float deltaTime) = 0;
  virtual void OnButtonDown();
  virtual void OnButtonUp();

  float _speed = 5;
  float _minX = 0;
  float _minY = 0;
  float _maxX = 0;
  float _maxY = 0;
  Vector3 _curPos;   ///< The pointer on the screen.
  Vector3 _lastPos;  ///< The same one frame earlier.
  Vector3 _delta;    ///< The unit vector against the drag.

 private:
  bool _isBtnDown = false;
};

/// Moves the camera along x only.
class CamXSlider : public ICamSlider {
 protected:
  void UpdateCamPos(float deltaTime) override;
};

/// Eases the camera in x and y, and draws its z to the scene's.
class CamXYSlider : public ICamSlider {
 public:
  void SetCamInitPos(Vector3 pos) { _initPos = pos; }

 protected:
  void UpdateCamPos(float deltaTime) override;

 private:
  Vector3 _initPos;
};

}  // namespace vostrel
