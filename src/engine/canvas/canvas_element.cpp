/*
 * Carries points from the screen through the root canvas's plane into a rectangle's own space,
 * where hit tests compare them with its edges. Bounds go the other way, from local space through a
 * matrix.
 */
#include "engine/canvas/canvas_element.h"

#include <cmath>

#include "engine/canvas/canvas.h"

namespace vostrel {

std::optional<Vector2> ScreenToLocal(const Transform* transform, Vector2 screenPoint) {
  const Canvas* canvas = Canvas::Around(transform);
  if (canvas == nullptr) return std::nullopt;
  return WorldToLocalPlane(transform, canvas->ScreenToWorld(screenPoint));
}

std::optional<Vector2> WorldToLocalPlane(const Transform* transform, Vector2 worldPoint) {
  const Matrix4& matrix = transform->localToWorld();
  const Vector3 origin = matrix.TransformPoint({0, 0, 0});
  const Vector3 right = matrix.TransformVector({1, 0, 0});
  const Vector3 up = matrix.TransformVector({0, 1, 0});
  const float area = right.x * up.y - right.y * up.x;
  // The limit is relative to the axes' lengths, so a tiny but undistorted rectangle still passes.
  // The negated test also turns away a scale of 0 and NaN.
  if (!(std::abs(area) > 1e-4f * right.magnitude() * up.magnitude())) return std::nullopt;
  const Vector2 offset{worldPoint.x - origin.x, worldPoint.y - origin.y};
  // Solves offset = x * right + y * up. With right (2, 0), up (0, 2) and offset (4, 6), the area
  // is 4 and the result (2, 3).
  return Vector2{(offset.x * up.y - offset.y * up.x) / area, (right.x * offset.y - right.y * offset.x) / area};
}

bool ContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  const std::optional<Vector2> point = ScreenToLocal(rect, screenPoint);
  const Rect area = rect->rect();
  return point && point->x >= area.x && point->x <= area.xMax() && point->y >= area.y && point->y <= area.yMax();
}

Rect TransformedBounds(const Rect& rect, const Matrix4& matrix) {
  const Vector3 centre = matrix.TransformPoint(WithZ(rect.center()));
  const Vector3 across = matrix.TransformVector({rect.width, 0, 0});
  const Vector3 upwards = matrix.TransformVector({0, rect.height, 0});
  // A 4 by 2 rectangle turned a quarter has across (0, 4) and upwards (-2, 0), which gives 2 by 4.
  const Vector2 size{std::abs(across.x) + std::abs(upwards.x), std::abs(across.y) + std::abs(upwards.y)};
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

}  // namespace vostrel
