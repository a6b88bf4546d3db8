#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

namespace vostrel {

/// A component that works on its object's rectangle.
class CanvasElement : public Component {
 public:
  /// Never null: a plain transform becomes a rectangle at the first call.
  RectTransform* rectTransform() const { return object()->MakeRect(); }
};

/// Where a screen point falls in a rectangle's own space, as its root canvas shows it. Nothing when it is on no canvas,
/// or has no area on the screen: scaled to 0 or seen edge on.
std::optional<Vector2> ScreenToLocal(const Transform* transform, Vector2 screenPoint);
/// The same for a point of the world, seen along the z axis.
std::optional<Vector2> WorldToLocalPlane(const Transform* transform, Vector2 worldPoint);
/// Edges count as inside.
bool ContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);

/// The smallest upright rectangle around `rect` once `matrix` has moved it.
Rect TransformedBounds(const Rect& rect, const Matrix4& matrix);

}  // namespace vostrel
