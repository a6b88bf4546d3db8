/*
 * Small value types for areas, boxes and rays, usable in constant expressions. `Rect` stores a
 * corner and a size, `Bounds` a centre and a size; both work out their far edges on demand, so
 * there is no second copy to keep in step.
 */
#pragma once

#include "engine/math/vector.h"

namespace vostrel {

/// An upright rectangle, from its lowest corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  // Does not sort the corners: swapped ones give a negative size, and then `Contains` is false for
  // every point.
  static constexpr Rect Between(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }

  /// The lower edges belong to the rectangle and the upper do not.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
  }
  constexpr bool Overlaps(const Rect& other) const {
    // Strict on both sides, so rectangles that only share an edge, such as 0..2 and 2..4, do not
    // overlap.
    return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
  }
  bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
  Vector3 center;
  Vector3 size;

  static constexpr Bounds Between(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

  constexpr Vector3 extents() const { return size / 2; }
  constexpr Vector3 min() const { return center - extents(); }
  constexpr Vector3 max() const { return center + extents(); }

  /// Grows to hold the point.
  constexpr void Encapsulate(Vector3 point) {
    // Both corners are taken before anything is written, since each depends on `center` and
    // `size`. Default bounds are a point at the origin, so growing them by (5, 5, 5) gives a box
    // from 0 to 5.
    Vector3 low = min(), high = max();
    for (int axis = 0; axis < 3; ++axis) {
      if (point[axis] < low[axis]) low[axis] = point[axis];
      if (point[axis] > high[axis]) high[axis] = point[axis];
    }
    *this = Between(low, high);
  }
};

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::kForward;

  // `distance` counts lengths of `direction`, which is not normalized here.
  constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace vostrel
