#pragma once

#include <memory>

#include "engine/math/matrix.h"
#include "engine/math/shapes.h"
#include "engine/render/drawable.h"

namespace vostrel {

class Material;

/// The base of the components that show something in the world: sprites, meshes, particles and trails.
class Renderer : public SortedComponent, public Drawable {
 public:
  /// The material that it draws with, which others may share until `material` has been called. Never null.
  const std::shared_ptr<Material>& sharedMaterial() const;
  /// Null goes back to the plain material of its kind.
  void SetSharedMaterial(std::shared_ptr<Material> material);

  /// Its own copy of the shared material, made on first access and drawn with from then on.
  const std::shared_ptr<Material>& material();

  std::optional<DrawPlace> PlaceFor(const Camera& camera) const override;
  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override { SetDrawn(true); }
  void OnDisable() override { SetDrawn(false); }

  virtual const std::shared_ptr<Material>& plainMaterial() const;

 private:
  std::shared_ptr<Material> _material;
  bool _ownsMaterial = false;
};

/// The smallest box along the axes that holds the moved box.
Bounds TransformBounds(const Matrix4& matrix, const Bounds& bounds);

}  // namespace vostrel
