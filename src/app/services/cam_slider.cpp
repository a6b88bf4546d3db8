/*
 * Turns pointer drags into camera movement. A press heard through `InputMgr` stores the starting
 * point; from then until the release, `OnLateUpdate` reads the pointer each frame and hands the
 * old and new points to the subclass's `UpdateCamPos`.
 */
#include "app/services/cam_slider.h"

#include "app/services/input_mgr.h"
#include "core/math/math_utility.h"
#include "engine/canvas/input.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

const ComponentRegistration<CamXSlider, CamXYSlider> kRegistration{"CamXSlider", "CamXYSlider"};

}  // namespace

void ICamSlider::Fields(FieldList& fields) {
  fields("speed", _speed);
  fields("minX", _minX);
  fields("minY", _minY);
  fields("maxX", _maxX);
  fields("maxY", _maxY);
}

void ICamSlider::SetPosLimit(float minX, float minY, float maxX, float maxY) {
  _minX = minX;
  _minY = minY;
  _maxX = maxX;
  _maxY = maxY;
}

void ICamSlider::OnEnable() {
  InputMgr::onButtonDown().Add({this, &ICamSlider::OnButtonDown});
  InputMgr::onButtonUp().Add({this, &ICamSlider::OnButtonUp});
}

void ICamSlider::OnDisable() {
  InputMgr::onButtonDown().Remove({this, &ICamSlider::OnButtonDown});
  InputMgr::onButtonUp().Remove({this, &ICamSlider::OnButtonUp});
  // The release will not be heard.
  _isBtnDown = false;
}

void ICamSlider::OnButtonDown() {
  if (_isBtnDown) return;
  // Both points start equal, so the first frame does not count the way from the previous drag as
  // movement.
  _lastPos = _curPos = WithZ(Input::mousePosition());
  _isBtnDown = true;
}

void ICamSlider::OnButtonUp() { _isBtnDown = false; }

void ICamSlider::OnLateUpdate() {
  if (!_isBtnDown) return;
  _curPos = WithZ(Input::mousePosition());
  _delta = MathUtility::Normalize(_curPos, _lastPos);
  UpdateCamPos(Time::deltaTime());
  // Has to come after `UpdateCamPos`, which measures the drag between the two points.
  _lastPos = _curPos;
}

void CamXSlider::UpdateCamPos(float deltaTime) {
  Vector3 position = transform()->position();
  // A drag of 100 to the right in a frame of 0.02 s gives 100 * -0.5 * 0.02 = -1, so the world
  // seems to follow the pointer.
  position.x = Clamp(position.x + (_curPos.x - _lastPos.x) * -0.5f * deltaTime, _minX, _maxX);
  transform()->SetPosition(position);
}

void CamXYSlider::UpdateCamPos(float deltaTime) {
  const Vector3 position = transform()->position();
  const Vector3 step = _delta * (MathUtility::Distance(_curPos, _lastPos) * deltaTime);
  const Vector3 target{Clamp(position.x + step.x, _minX, _maxX), Clamp(position.y + step.y, _minY, _maxY),
                       _initPos.z + step.z};
  // With `_speed` 5 and a frame of 0.02 s the camera covers 0.1 of the way to the target, z
  // included.
  transform()->SetPosition(Lerp(position, target, _speed * deltaTime));
}

}  // namespace vostrel
