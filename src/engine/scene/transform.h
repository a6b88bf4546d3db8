#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/scene/component.h"

namespace vostrel {

/// What stays the same when a transform gets a new parent. A rectangle's local values include its anchored position.
enum class Keep { WorldPose, LocalValues };

/// A scene object's pose and its place in the tree. World values are current after any write. A write of a position
/// or scale that is not finite is refused with an error line.
class Transform : public Component {
 public:
  Transform* parent() const { return _parent; }
  Transform* root();
  /// Appends last. Refuses a cycle, a destroyed object or a tree too deep to walk, with an error line and false.
  bool SetParent(Transform* parent, Keep keep = Keep::WorldPose);
  /// True for `ancestor` itself too.
  bool IsWithin(const Transform* ancestor) const;

  /// Any call out may change this list: walk it by index, or copy it.
  std::span<Transform* const> children() const { return _children; }
  int childCount() const { return static_cast<int>(_children.size()); }
  /// Null for an index out of range.
  Transform* GetChild(int index) const { return index >= 0 && index < childCount() ? _children[index] : nullptr; }
  /// Room for `count` children, for a parent that many come and go under.
  void ReserveChildren(size_t count) { _children.reserve(count); }
  /// A direct child by name, or a "/" path of them, inactive ones included. The empty path is this transform.
  Transform* Find(std::string_view path);

  int siblingIndex() const;
  /// An index out of range means last.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position);
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);

  Vector3 position() const { return localToWorld().columns[3].xyz(); }
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  /// The scale along its own axes as the world sees it; exact unless an ancestor skews it.
  Vector3 worldScale() const;

  Vector3 right() const { return rotation() * Vector3::kRight; }
  Vector3 up() const { return rotation() * Vector3::kUp; }
  Vector3 forward() const { return rotation() * Vector3::kForward; }
  /// These replace the whole rotation.
  void SetRight(Vector3 right) { SetRotation(Quaternion::FromTo(Vector3::kRight, right)); }
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }
  /// Does nothing for its own position.
  void LookAt(Vector3 point, Vector3 up = Vector3::kUp);

  const Matrix4& localToWorld() const {
    if (_poseStale) RefreshPose();
    return _localToWorld;
  }
  Vector3 TransformPoint(Vector3 local) const { return localToWorld().TransformPoint(local); }
  /// An axis of scale 0 gives 0.
  Vector3 InverseTransformPoint(Vector3 world) const;

 protected:
  Transform() = default;

 private:
  /// Room that a parent's list gets with its first child.
  static constexpr size_t kUsualChildren = 16;

  friend class ObjectBuilder;
  friend class RectTransform;
  friend class SceneObject;

  bool Accepts(Vector3 value, std::string_view what) const;
  int Height() const;
  void Link(Transform* parent);
  void MarkPoseChanged();
  void RefreshPose() const;

  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  mutable int _lastSiblingIndex = 0;  // spares the search while it still holds
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::kOne;
  bool _isRect = false;
  // False once every component of the object has shown that it does not listen to pose changes.
  bool _poseHeard = true;
  // A stale transform has only stale descendants.
  mutable bool _poseStale = true;
  mutable Quaternion _rotation;
  mutable Matrix4 _localToWorld;
};

}  // namespace vostrel
