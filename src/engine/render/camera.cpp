/*
 * Converts points between world, viewport and screen space, and builds the matrix that takes the
 * world to clip space. The point conversions rest on HalfViewAt, which gives half the view's width
 * and height at a distance. Screen points pass through viewport points, scaled by the pixel size.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

const ComponentRegistration<Camera> kRegistration{"Camera"};

}  // namespace

float Camera::aspect() const {
  const Vector2 size = pixelSize();
  return _aspect.value_or(size.x / size.y);
}

Vector2 Camera::pixelSize() const {
  if (!_targetTexture) return Screen::size();
  return {static_cast<float>(_targetTexture->width()), static_cast<float>(_targetTexture->height())};
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
  const Vector3 seen = transform()->rotation().inverse() * (point - transform()->position());
  const Vector2 half = HalfViewAt(seen.z);
  // In perspective the half view is zero at z 0, hence the guarded division.
  return {0.5f + DivideOrZero(seen.x, 2 * half.x), 0.5f + DivideOrZero(seen.y, 2 * half.y), seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
  // Viewport 0 to 1 becomes -1 to 1 here, so 0.75 lies half of the half view right of the center.
  const Vector2 offset = Scale(point.xy() * 2 - Vector2::kOne, HalfViewAt(point.z));
  return transform()->position() + transform()->rotation() * WithZ(offset, point.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
  return Scale(WorldToViewportPoint(point), WithZ(pixelSize(), 1));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
  return ViewportToWorldPoint(Unscale(point, WithZ(pixelSize(), 1)));
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
  // The half view at distance 1 makes this the sideways travel per unit forward. With a 90 degree
  // field and aspect 1, the middle of the right edge gives (1, 0).
  const Vector2 slope = Scale(Unscale(WithZ(point), WithZ(pixelSize())).xy() * 2 - Vector2::kOne, HalfViewAt(1));
  const Vector3 direction = _orthographic ? Vector3::kForward : WithZ(slope, 1).normalized();
  return {ScreenToWorldPoint(WithZ(point, _nearClip)), transform()->rotation() * direction};
}

Matrix4 Camera::worldToClipMatrix() const {
  // Only the orthographic branch uses this, and there the distance does not matter.
  const Vector2 half = HalfViewAt(0);
  const Matrix4 projection = _orthographic ? Matrix4::Orthographic(half.x, half.y, _nearClip, _farClip)
                                           : Matrix4::Perspective(_fieldOfView, aspect(), _nearClip, _farClip);
  return projection * worldToViewMatrix();
}

// The aspect and the target texture are not listed; they come from their setters.
void Camera::Fields(FieldList& fields) {
  fields("orthographic", _orthographic);
  fields("orthographicSize", _orthographicSize);
  fields("fieldOfView", _fieldOfView);
  fields("nearClip", _nearClip);
  fields("farClip", _farClip);
  fields("depth", _depth);
  fields("clearMode", _clearMode);
  fields("backgroundColor", _backgroundColor);
  fields("cullingMask", _cullingMask);
}

Matrix4 Camera::worldToViewMatrix() const {
  const Quaternion back = transform()->rotation().inverse();
  // The inverse of the camera's pose: the negated position must be turned too, because the pose
  // rotates before it moves.
  return Matrix4::Pose(back * -transform()->position(), back, Vector3::kOne);
}

Vector2 Camera::HalfViewAt(float distance) const {
  // At 60 degrees and distance 10 this is 10 * tan(30°), about 5.77.
  const float height = _orthographic ? _orthographicSize : distance * std::tan(_fieldOfView * kDegToRad / 2);
  return {height * aspect(), height};
}

}  // namespace vostrel
