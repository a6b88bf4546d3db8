#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/shapes.h"
#include "engine/render/roster.h"
#include "engine/scene/component.h"

namespace vostrel {

/// A box in its object's space that rays can hit. Nothing collides, so a trigger is hit like any other.
class BoxCollider : public Component, public Rostered<BoxCollider> {
 public:
  Vector3 center() const { return _center; }
  void SetCenter(Vector3 center) { _center = center; }
  Vector3 size() const { return _size; }
  void SetSize(Vector3 size) { _size = size; }
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

  /// How far along the ray, in lengths of its direction, it enters the box. One that starts inside never does.
  std::optional<float> EntryOf(const Ray& ray) const;

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override { SetOnRoster(true); }
  void OnDisable() override { SetOnRoster(false); }

 private:
  Vector3 _center;
  Vector3 _size = Vector3::kOne;
  bool _isTrigger = false;
};

struct RayHit {
  BoxCollider* collider = nullptr;
  Vector3 point;
  float distance = 0;
};

/// The nearest enabled collider that the ray enters within the distance, on a layer whose bit the mask has.
std::optional<RayHit> CastRay(Ray ray, float maxDistance, uint32_t layerMask = ~0U);

}  // namespace vostrel
