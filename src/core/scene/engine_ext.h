#pragma once

#include <map>
#include <string>

#include "core/scene/scene_object_ext.h"

namespace vostrel {

enum class ChildAlignment {
  UpperLeft,
  UpperRight,
  LowerLeft,
  LowerRight,
  UpperCenter,
  LowerCenter,
  MiddleCenter,
  LeftCenter,
  RightCenter,
  None = 100,
};

template <>
inline constexpr int kLargestEnumerator<ChildAlignment> = 100;

/// Short operations on scene objects, transforms and rectangles. The setters return what they were given, for chaining;
/// given an absent object they do nothing and return null.
struct EngineExt : SceneObjectExt {
  /// Points of a rectangle as fractions of it, from its lower left corner.
  static constexpr Vector2 VECTOR2_LEFT_TOP{0, 1};
  static constexpr Vector2 VECTOR2_MIDDLE_TOP{0.5f, 1};
  static constexpr Vector2 VECTOR2_CENTER{0.5f, 0.5f};
  static constexpr Vector2 VECTOR2_RIGHT_TOP{1, 1};
  static constexpr Vector2 VECTOR2_LEFT_MIDDLE{0, 0.5f};
  static constexpr Vector2 VECTOR2_RIGHT_MIDDLE{1, 0.5f};
  static constexpr Vector2 VECTOR2_MIDDLE_BOTTOM{0.5f, 0};
  static constexpr Vector2 VECTOR2_RIGHT_BOTTOM{1, 0};
  /// The point of each alignment but `None`.
  static const std::map<ChildAlignment, Vector2>& AnchorsValues();

  using SceneObjectExt::AddMissingComponent;
  template <class T>
  static T* AddMissingComponent(Transform* trans) {
    return AddMissingComponent<T>(trans->object());
  }

  /// The nearest `T` here or above that is active and enabled.
  template <class T>
  static T* GetActiveComponentInParent(const Transform* trans) {
    for (; !IsAbsent(trans); trans = trans->parent()) {
      for (const auto& component : trans->object()->components()) {
        T* found = dynamic_cast<T*>(component.get());
        if (found && component->isActiveAndEnabled()) return found;
      }
    }
    return nullptr;
  }

  using SceneObjectExt::SetVisible;
  static Transform* SetVisible(Transform* trans, bool visible);
  /// Direct children only.
  static void HideChilds(Transform* trans);
  static void ShowChilds(Transform* trans);

  /// Null, and no change, when either is absent.
  static SceneObject* SetParent(SceneObject* object, Transform* parent, bool worldPositionStays);
  /// No change when either is absent, but always returns `rect`.
  static RectTransform* SetParentEx(RectTransform* rect, Transform* parent, bool worldPositionStays);
  /// An instance of the template at its parent's origin, unturned and unscaled. `layer` is for the instance alone, not
  /// its children; -1 is the parent's, and any other that is no layer keeps the template's.
  static SceneObject* AddChild(SceneObject* parent, const SceneObject* original, int layer = -1);

  static RectTransform* SetLocalScale(RectTransform* rect, Vector3 scale);
  static RectTransform* SetLocalPosition(RectTransform* rect, Vector3 position);
  static RectTransform* SetPosition(RectTransform* rect, Vector3 position);
  static RectTransform* SetAnchoredPosition3D(RectTransform* rect, Vector3 position);
  static RectTransform* SetLocalRotation(RectTransform* rect, Vector3 eulerAngles);
  static RectTransform* SetLocalRotation(RectTransform* rect, float x, float y, float z) {
    return SetLocalRotation(rect, {x, y, z});
  }

  /// The names from just below `root`, or from the top, down to `trans`, joined by "/".
  static std::string GetFullPath(const Transform* trans, const Transform* root = nullptr);

  /// The offset's x runs to the right and its z forward, both flattened onto the ground; its y is height.
  static Vector3 GetPosByOffset(const Transform* trans, Vector3 offset);
  static Vector3 GetForward(const Transform* trans) { return trans->forward(); }
  static Vector3 GetRight(const Transform* trans) { return trans->right(); }
  static Vector3 GetLeft(const Transform* trans) { return -trans->right(); }
  /// The world's own axes, whatever the transform.
  static Vector3 GetVector3Forward(const Transform*) { return Vector3::kForward; }
  static Vector3 GetVector3Right(const Transform*) { return Vector3::kRight; }
  static Vector3 GetVector3Left(const Transform*) { return {-1, 0, 0}; }

  static bool IsInRange(Vector3 src, Vector3 dst, float radius) {
    return (src - dst).sqrMagnitude() <= radius * radius;
  }
  static Vector3 Abs(Vector3 v);
  static float Cross(Vector2 lhs, Vector2 rhs) { return lhs.x * rhs.y - lhs.y * rhs.x; }

  /// A screen point in canvas units from the rectangle's pivot, for a root canvas that is centred on the world's origin
  /// and has this scale factor. Rotation is not taken into account.
  static Vector2 ScreenPointToLocalPoint(RectTransform* rect, Vector2 screenPoint, float scaleFactor);
  /// Edges count. Only the rectangle's own scale is applied to it, not its ancestors'.
  static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, float scaleFactor);
};

}  // namespace vostrel
