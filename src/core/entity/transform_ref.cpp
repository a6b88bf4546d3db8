#include "core/entity/transform_ref.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/math/math_utility.h"
#include "core/scene/layer_utility.h"
#include "core/scene/scene_object_ext.h"

namespace vostrel {
namespace {

/// A transform refuses any other position, and a cache that took it would pass it on to all that reckon from it.
bool IsFinite(Vector3 position) {
  return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
}

}  // namespace

void TransformRef::SetActive(bool active) { SceneObjectExt::SetVisible(sceneObject(), active); }

void TransformRef::SetLayer(std::string_view layerName, bool isRecursively) {
  LayerUtility::SetLayer(sceneObject(), layerName, isRecursively);
}

Vector3 TransformRef::_RefreshPosition() const {
  if (_sceneObject) _position = transform()->position();
  _isSetPos = false;
  return _position;
}

void TransformRef::SetPosition(Vector3 position) {
  if (_sceneObject) transform()->SetPosition(position);
  if (!IsFinite(position)) return;
  _position = position;
  _isSetPos = false;
  _isSetLocalPos = true;
}

Vector3 TransformRef::localPosition() const {
  if (std::exchange(_isSetLocalPos, false) && _sceneObject) _localPosition = transform()->localPosition();
  return _localPosition;
}

void TransformRef::SetLocalPosition(Vector3 position) {
  if (_sceneObject) transform()->SetLocalPosition(position);
  if (!IsFinite(position)) return;
  _localPosition = position;
  _isSetPos = true;
  _isSetLocalPos = false;
}

Quaternion TransformRef::rotation() const { return _sceneObject ? transform()->rotation() : Quaternion(); }

void TransformRef::SetRotation(Quaternion rotation) {
  if (_sceneObject) transform()->SetRotation(rotation);
}

void TransformRef::SetYEulerAngles(float yaw) {
  const Vector3 angles = eulerAngles();
  if (angles.y != yaw) SetEulerAngles({angles.x, yaw, angles.z});
}

void TransformRef::LookAt(Vector3 worldPosition) {
  const Vector3 towards = worldPosition - position();
  SetYEulerAngles(MathUtility::CalcRotation(towards.x, towards.z));
}

Vector3 TransformRef::Normalize(Vector3 dstPos) const { return MathUtility::Normalize(position(), dstPos); }

void TransformRef::SetLocalScale(Vector3 scale) {
  if (_sceneObject) transform()->SetLocalScale(scale);
}

void TransformRef::SetParent(Transform* parent, bool worldPositionStays) {
  if (_sceneObject) transform()->SetParent(parent, KeepFor(worldPositionStays));
}

void TransformRef::AddChild(Transform* child, bool worldPositionStays) {
  if (_sceneObject && child) child->SetParent(transform(), KeepFor(worldPositionStays));
}

Transform* TransformRef::Find(std::string_view path) {
  if (const auto cached = _children.Get(path, std::optional<Weak<Transform>>())) return cached->get();
  if (!_sceneObject) return nullptr;
  Transform* child = transform()->Find(path);
  _children.Set(path, child);
  return child;
}

void TransformRef::Destroy() { vostrel::Destroy(std::exchange(_sceneObject, nullptr).get()); }

void TransformRef::OnReuse() {
  _sceneObject = nullptr;
  _position = _localPosition = Vector3::kZero;
  _isSetPos = _isSetLocalPos = false;
  ClearFindCache();
}

Vector3 TransformInfo::GetPosByOffset(Vector3 offset) const {
  return MathUtility::OffsetOnGround(postion, forward, right, offset);
}

}  // namespace vostrel
