#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/base/weak.h"
#include "engine/render/renderer.h"

namespace vostrel {

class Mesh;
struct MeshDraw;

/// Shows a mesh at its object's pose. The renderer's material is that of the mesh's first part.
class MeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

  /// For the parts after the first; one without a material here takes the first's.
  void SetMoreMaterials(std::vector<std::shared_ptr<Material>> materials) { _moreMaterials = std::move(materials); }

  std::optional<DrawPlace> PlaceFor(const Camera& camera) const override;
  void Draw(Painter& painter) override;
  void Fields(FieldList& fields) override;

 protected:
  const std::shared_ptr<Material>& plainMaterial() const override;
  virtual void Pose(MeshDraw& draw);

 private:
  std::shared_ptr<Mesh> _mesh;
  std::vector<std::shared_ptr<Material>> _moreMaterials;
  bool _castsShadows = true;
};

/// A mesh that its bones bend. Where a bone is missing, its vertices follow the root bone, or else stay as modelled.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  Transform* rootBone() const { return _rootBone.get(); }
  void SetRootBone(Transform* bone);

  /// In the order of the mesh's bind poses.
  const std::vector<Weak<Transform>>& bones() const { return _bones; }
  void SetBones(std::vector<Weak<Transform>> bones) { _bones = std::move(bones); }

  void Fields(FieldList& fields) override;

 protected:
  void Pose(MeshDraw& draw) override;

 private:
  Matrix4 LooseBoneMatrix() const;

  Weak<Transform> _rootBone;
  std::vector<Weak<Transform>> _bones;
  std::vector<Matrix4> _boneMatrices;
};

/// The shader of models, with their dissolve and their ground shadow.
inline constexpr std::string_view kModelShader = "Game/Models/Lit";

}  // namespace vostrel
