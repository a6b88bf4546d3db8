/*
 * Stores local values and derives the world pose from them when asked. A local write marks the
 * transform and its descendants stale and tells listening components; the next read of a stale one
 * rebuilds its matrix and rotation from the parent's. World setters convert their value through
 * the parent and end in the local setters. A change of parent records the world pose first, since
 * that depends on the old ancestors.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

// Walks over the tree recurse, so its depth is bounded well within the stack.
constexpr int kDeepestTree = 1000;

}  // namespace

Transform* Transform::root() { return _parent ? _parent->root() : this; }

bool Transform::IsWithin(const Transform* ancestor) const {
  return this == ancestor || (_parent && _parent->IsWithin(ancestor));
}

int Transform::Height() const {
  int below = 0;
  for (const Transform* child : _children) below = std::max(below, child->Height());
  return below + 1;
}

bool Transform::SetParent(Transform* parent, Keep keep) {
  if (parent == _parent) return true;
  // Levels down to the new parent, itself included. Added to the height of this subtree, where a
  // leaf counts 1, they give the deepest level that would result: 3 above and 2 here make 5.
  int depth = 0;
  for (const Transform* above = parent; above; above = above->_parent) ++depth;
  if (isDestroyed() || (parent && (parent->isDestroyed() || parent->IsWithin(this))) ||
      depth + Height() > kDeepestTree) {
    EngineLog::Error(Format("Cannot make \"{0}\" the parent of \"{1}\"", parent ? parent->name() : "", name()));
    return false;
  }

  const Vector3 worldPosition = position(), scale = worldScale();
  const Quaternion worldRotation = rotation();
  Transform* const former = _parent;
  Link(parent);
  MarkPoseChanged();
  if (keep == Keep::WorldPose) {
    // Rotation goes first because `worldScale` depends on it. With the local scale at one,
    // `worldScale` then yields what the ancestors contribute: a former 6 under an inherited 2
    // becomes a local 3.
    SetRotation(worldRotation);
    SetLocalScale(Vector3::kOne);
    const Vector3 inherited = worldScale();
    // Under a parent of scale 0 no scale can be kept, and a local 0 would outlast the parent's.
    SetLocalScale({scale.x / (inherited.x == 0 ? 1 : inherited.x), scale.y / (inherited.y == 0 ? 1 : inherited.y),
                   scale.z / (inherited.z == 0 ? 1 : inherited.z)});
  }
  if (RectTransform* rectangle = rectTransform()) rectangle->Arrange();
  if (keep == Keep::WorldPose) SetPosition(worldPosition);

  object()->NotifyTree(&Component::OnParentChanged);
  object()->RefreshActivation();
  if (former) former->object()->Notify(&Component::OnChildrenChanged);
  if (parent) parent->object()->Notify(&Component::OnChildrenChanged);
  return true;
}

void Transform::Link(Transform* parent) {
  if (_parent) {
    // From the back, where destruction takes them.
    auto& siblings = _parent->_children;
    // `base()` points one past the match: in a, b, c the search for b gives 2, so index 1 is
    // erased.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
  }
  _parent = parent;
  if (parent) {
    // Where there is one child, more tend to come and go: effects on a body, rows in a list.
    parent->_children.reserve(kUsualChildren);
    parent->_children.push_back(this);
  }
  object()->JoinCurrentScene();
}

Transform* Transform::Find(std::string_view path) {
  if (path.empty()) return this;
  const std::string_view first = path.substr(0, path.find('/'));
  for (Transform* child : _children) {
    if (child->name() != first) continue;
    // For "a/b" the rest is "b"; for a plain "a" the `min` stops at the end and the rest is empty,
    // which returns the child. When the rest is not found, the next child of the same name is
    // tried.
    if (Transform* found = child->Find(path.substr(std::min(first.size() + 1, path.size())))) return found;
  }
  return nullptr;
}

int Transform::siblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  // A remembered index that is now out of range gives null here and so leads to a new search.
  if (_parent->GetChild(_lastSiblingIndex) != this) {
    _lastSiblingIndex = static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  }
  return _lastSiblingIndex;
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  if (index < 0 || index >= std::ssize(siblings)) index = _parent->childCount() - 1;
  if (siblings[index] == this) return;
  // The index counts places after the removal: moving a to 2 in a, b, c leaves b, c and then gives
  // b, c, a.
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + index, this);
  object()->NotifyTree(&Component::OnParentChanged);
  // The callbacks just made may have detached it.
  if (_parent) _parent->object()->Notify(&Component::OnChildrenChanged);
}

bool Transform::Accepts(Vector3 value, std::string_view what) const {
  if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return true;
  EngineLog::Error(Format("{0} is not a valid {1} for \"{2}\"", value, what, name()));
  return false;
}

void Transform::SetLocalPosition(Vector3 position) {
  if (Identical(position, _localPosition) || !Accepts(position, "position")) return;
  _localPosition = position;
  if (RectTransform* rectangle = rectTransform()) rectangle->FollowLocalPosition();
  MarkPoseChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  const Quaternion q = rotation.normalized(), old = _localRotation;
  if (q.x == old.x && q.y == old.y && q.z == old.z && q.w == old.w) return;
  _localRotation = q;
  MarkPoseChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (Identical(scale, _localScale) || !Accepts(scale, "scale")) return;
  _localScale = scale;
  MarkPoseChanged();
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
  if (_poseStale) RefreshPose();
  return _rotation;
}

void Transform::SetRotation(Quaternion rotation) {
  SetLocalRotation(_parent ? _parent->rotation().inverse() * rotation : rotation);
}

Vector3 Transform::worldScale() const {
  if (!_parent) return _localScale;
  // The parent's scale along each of this transform's axes. Unturned, that is exactly the parent's own.
  const Vector3 outer = _parent->worldScale();
  // Weighs the parent's scale by the squares of the turned axis. Under (2, 1, 1), a quarter turn
  // about z gives x a scale of 1 and y one of 2; an eighth of a turn gives both 1.5.
  const auto along = [&](Vector3 axis) {
    axis = _localRotation * axis;
    return DivideOrZero(Dot(Scale(axis, axis), outer), axis.sqrMagnitude());
  };
  return Scale(_localScale, {along(Vector3::kRight), along(Vector3::kUp), along(Vector3::kForward)});
}

void Transform::LookAt(Vector3 point, Vector3 up) {
  if (point != position()) SetRotation(Quaternion::LookRotation(point - position(), up));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes each level from the root down, without the cached matrix. With a local position of 10
  // and a scale of 2, 14 becomes 2.
  const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  return Unscale(_localRotation.inverse() * (inParent - _localPosition), _localScale);
}

void Transform::MarkPoseChanged() {
  // Below a stale transform all is stale already, so the walk can end; its components hear of no
  // further change until something reads the pose. A rectangle goes on regardless.
  if (_poseStale && !_isRect) return;
  _poseStale = true;
  // In a crowd the components of every bone are far apart in memory, and almost none of them listens.
  if (_poseHeard && object()->activeInHierarchy()) {
    bool heard = false;
    for (const auto& component : object()->components()) {
      if (component->_woken) component->OnPoseChanged();
      // One that has not woken was not told, so it may still turn out to listen.
      heard = heard || !component->_woken || component->_hearsPose;
    }
    _poseHeard = heard;
  }
  for (Transform* child : _children) child->MarkPoseChanged();
}

void Transform::RefreshPose() const {
  _localToWorld = Matrix4::Pose(_localPosition, _localRotation, _localScale);
  _rotation = _localRotation;
  if (_parent) {
    _localToWorld = _parent->localToWorld() * _localToWorld;
    // The line above has refreshed the parent, so its cached rotation can be read directly.
    _rotation = _parent->_rotation * _rotation;
  }
  _poseStale = false;
}

}  // namespace vostrel
