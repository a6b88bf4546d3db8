/*
 * Intersects rays with boxes by carrying each ray into the box's own space, where the box is three
 * pairs of axis-aligned planes. CastRay makes the direction one unit long, asks each rostered
 * collider on a wanted layer for its EntryOf, and keeps the smallest.
 */
#include "engine/render/box_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

const ComponentRegistration<BoxCollider> kRegistration{"BoxCollider"};

}  // namespace

std::optional<float> BoxCollider::EntryOf(const Ray& ray) const {
  const Matrix4 toLocal = transform()->localToWorld().inverse();
  const Vector3 origin = toLocal.TransformPoint(ray.origin) - _center;
  // Not normalized again, so the entry found here is also the entry along the world ray, even for
  // a scaled object.
  const Vector3 direction = toLocal.TransformVector(ray.direction);
  float entry = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float half = std::abs(_size[axis]) / 2;
    // A ray parallel to these faces meets neither; dividing would give infinities, or NaN on a
    // face.
    if (direction[axis] == 0) {
      if (std::abs(origin[axis]) > half) return std::nullopt;
      continue;
    }
    const float low = (-half - origin[axis]) / direction[axis];
    const float high = (half - origin[axis]) / direction[axis];
    entry = std::max(entry, std::min(low, high));
    exit = std::min(exit, std::max(low, high));
  }
  // With half 0.5, origin -2 and direction 1, an axis spans 1.5 to 2.5, so the entry is 1.5.
  return entry >= 0 && entry <= exit ? std::optional(entry) : std::nullopt;
}

void BoxCollider::Fields(FieldList& fields) {
  fields("center", _center);
  fields("size", _size);
  fields("isTrigger", _isTrigger);
}

std::optional<RayHit> CastRay(Ray ray, float maxDistance, uint32_t layerMask) {
  ray.direction = ray.direction.normalized();
  std::optional<RayHit> nearest;
  BoxCollider::ForEachOnRoster([&](BoxCollider& collider) {
    if ((layerMask >> collider.object()->layer() & 1U) == 0) return;
    const std::optional<float> entry = collider.EntryOf(ray);
    if (entry && *entry <= maxDistance && (!nearest || *entry < nearest->distance)) {
      nearest = RayHit{&collider, ray.PointAt(*entry), *entry};
    }
  });
  return nearest;
}

}  // namespace vostrel
