#pragma once

#include <array>

#include "engine/math/shapes.h"
#include "engine/scene/transform.h"

namespace vostrel {

/// A transform with a rectangle that hangs on anchors in its parent's; y is up. A parent without a rectangle counts as
/// a point. All values agree after every write.
///
/// Every scene object has room for one, so a plain transform becomes a rectangle without its handles changing. Ask
/// `rectTransform()`, never a cast, whether it is one.
class RectTransform final : public Transform {
 public:
  /// In its own space, whose origin is the pivot.
  Rect rect() const { return _rect; }

  /// As fractions of the parent's rectangle.
  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor) { Change(_anchorMax, anchor); }
  void SetAnchors(Vector2 min, Vector2 max);

  /// As a fraction of its own rectangle.
  Vector2 pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }

  /// How much larger it is than the space between its anchors.
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 size) { Change(_sizeDelta, size); }
  /// Gives `rect()` this size along an axis (0 is x), whatever the anchors.
  void SetSizeOnAxis(int axis, float size);

  /// The pivot's distance from its place between the anchors.
  Vector2 anchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 position) { Change(_anchoredPosition, position); }
  Vector3 anchoredPosition3D() const { return WithZ(_anchoredPosition, localPosition().z); }
  void SetAnchoredPosition3D(Vector3 position);

  /// The distance of the lower left corner from the lower anchor, and of the upper right from the upper.
  Vector2 offsetMin() const { return _anchoredPosition - Scale(_sizeDelta, _pivot); }
  Vector2 offsetMax() const { return offsetMin() + _sizeDelta; }
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, offsetMax()); }
  void SetOffsetMax(Vector2 offset) { SetOffsets(offsetMin(), offset); }
  void SetOffsets(Vector2 min, Vector2 max);

  /// Covers the parent's rectangle exactly, now and as that changes.
  void FillParent();

  /// Bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> worldCorners() const;

 private:
  friend class ObjectBuilder;
  friend class SceneObject;
  friend class Transform;

  RectTransform() = default;

  Rect ParentRect() const;
  Vector2 AnchorPoint() const;
  void Change(Vector2& field, Vector2 value);
  /// Derives the rectangle and the local position from the stored values, here and below.
  void Arrange();
  void FollowLocalPosition() { _anchoredPosition = localPosition().xy() - AnchorPoint(); }

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100, 100};
  Vector2 _anchoredPosition;
  Rect _rect;
};

}  // namespace vostrel
