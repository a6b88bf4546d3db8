#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/entity/dbase.h"
#include "core/pools/obj_pool.h"
#include "engine/scene/scene_object.h"

namespace vostrel {

/// The base of the world's moving things: one scene object, with its positions and child look-ups cached.
///
/// Only the wrapper's own position setters refresh the caches, so its owner moves the object through it; until then the
/// position reads as zero. Without an object, as when that was destroyed, the caches still work and the rest is inert.
class TransformRef : public IReusableObj {
 public:
  /// Null without an object.
  SceneObject* sceneObject() const { return _sceneObject.get(); }
  Transform* transform() const { return _sceneObject ? _sceneObject->transform() : nullptr; }

  bool activeSelf() const { return _sceneObject && _sceneObject->activeSelf(); }
  void SetActive(bool active);
  void SetLayer(std::string_view layerName, bool isRecursively);

  Vector3 position() const { return _isSetPos ? _RefreshPosition() : _position; }
  void SetPosition(Vector3 position);
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 position);
  /// As cached, even when stale.
  float xPos() const { return _position.x; }
  float yPos() const { return _position.y; }

  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  float yEulerAngles() const { return eulerAngles().y; }
  void SetYEulerAngles(float yaw);
  virtual Vector3 forward() const { return rotation() * Vector3::kForward; }
  virtual Vector3 right() const { return rotation() * Vector3::kRight; }
  /// `axis` is in the object's own space.
  void Rotate(Vector3 axis, float angle) { SetRotation(rotation() * Quaternion::AngleAxis(angle, axis)); }
  /// Turns about the vertical only.
  void LookAt(Vector3 worldPosition);
  /// The unit vector towards `dstPos`.
  Vector3 Normalize(Vector3 dstPos) const;

  void SetLocalScale(Vector3 scale);
  void SetParent(Transform* parent, bool worldPositionStays);
  void AddChild(Transform* child, bool worldPositionStays);

  /// A child by name or "/" path. The answer, a miss too, stands until the cache is emptied.
  Transform* Find(std::string_view path);
  void ClearFindCache() { _children.OnReuse(); }

  template <class T>
  T* GetComponent() const {
    return _sceneObject ? _sceneObject->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    return _sceneObject ? _sceneObject->GetOrAddComponent<T>() : nullptr;
  }
  template <class T>
  void GetComponentsInChildren(bool includeInactive, std::vector<T*>& result) const {
    result.clear();
    if (!_sceneObject) return;
    _sceneObject->AppendComponentsInChildren(result, includeInactive ? Inactive::Include : Inactive::Skip);
  }

  /// Destroys the object at the frame's end and lets go of it now.
  void Destroy();
  /// Lets go of the object without destroying it.
  void OnReuse() override;

 protected:
  /// Leaves the caches as they are.
  void SetSceneObject(SceneObject* sceneObject) { _sceneObject = sceneObject; }

 private:
  Vector3 _RefreshPosition() const;

  Weak<SceneObject> _sceneObject;
  mutable Vector3 _position;
  mutable Vector3 _localPosition;
  // Whether each of the two is stale.
  mutable bool _isSetPos = false;
  mutable bool _isSetLocalPos = false;
  IDbaseCollection<std::string, Weak<Transform>> _children{4};
};

/// Where something stood and faced at one moment.
struct TransformInfo : IReusableObj {
  /// The offset's x runs forward and its z to the right, both flattened onto the ground; its y is height.
  Vector3 GetPosByOffset(Vector3 offset) const;
  void OnReuse() override {}

  Vector3 postion;
  Quaternion rotation;
  Vector3 forward;
  Vector3 right;
};

}  // namespace vostrel
