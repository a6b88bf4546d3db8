/*
 * Settles which material a renderer draws with, where it stands in a camera's order, and how a box
 * grows when moved. An empty `_material` stands for the plain one, which `sharedMaterial` looks up
 * on each call.
 */
#include "engine/render/renderer.h"

#include <cmath>

#include "engine/assets/material.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

struct PlainFlatMaterial {
  std::shared_ptr<Material> material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
};

}  // namespace

const std::shared_ptr<Material>& Renderer::sharedMaterial() const { return _material ? _material : plainMaterial(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // Handing back the renderer's own copy changes nothing, so it still counts as owned and is not
  // cloned again.
  if (material == _material) return;
  _material = std::move(material);
  _ownsMaterial = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!_ownsMaterial) {
    _material = sharedMaterial()->Clone();
    _ownsMaterial = true;
  }
  return _material;
}

std::optional<DrawPlace> Renderer::PlaceFor(const Camera& camera) const {
  if (!camera.Sees(object()->layer())) return std::nullopt;
  return DrawPlace{sortingKey(), DrawPlace::Kind::SeeThrough, transform()};
}

void Renderer::Fields(FieldList& fields) {
  SortedComponent::Fields(fields);
  fields("material", _material);
}

const std::shared_ptr<Material>& Renderer::plainMaterial() const { return Immortal<PlainFlatMaterial>().material; }

// Each side adds up what the three old sides contribute along that axis, signs dropped. A 2 by 1
// box turned 45 degrees about z measures about 1.41 + 0.71 = 2.12 both ways.
Bounds TransformBounds(const Matrix4& matrix, const Bounds& bounds) {
  Vector3 size;
  for (int from = 0; from < 3; ++from) {
    for (int to = 0; to < 3; ++to) size[to] += std::abs(matrix.columns[from][to] * bounds.size[from]);
  }
  return {matrix.TransformPoint(bounds.center), size};
}

}  // namespace vostrel
