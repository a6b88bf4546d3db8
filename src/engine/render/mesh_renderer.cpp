/*
 * Turns a mesh and its materials into one DrawMesh call for each part. PlaceFor decides whether
 * and among what the renderer is drawn; Draw then lets Pose fill in the bounds, and for skinned
 * meshes the bone matrices, before it goes through the parts. A skinned renderer differs in Pose
 * alone.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/assets/material.h"
#include "engine/render/mesh.h"
#include "engine/render/painter.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

const ComponentRegistration<MeshRenderer, SkinnedMeshRenderer> kRegistration{"MeshRenderer", "SkinnedMeshRenderer"};

struct PlainModelMaterial {
  std::shared_ptr<Material> material = std::make_shared<Material>(Shader::Find(kModelShader));
};

}  // namespace

// Without a mesh there is no place, and Draw relies on that, as it uses the mesh unchecked. The
// first part's material decides for the whole mesh whether it counts as solid.
std::optional<DrawPlace> MeshRenderer::PlaceFor(const Camera& camera) const {
  std::optional<DrawPlace> place = _mesh ? Renderer::PlaceFor(camera) : std::nullopt;
  if (place && !sharedMaterial()->IsKeywordEnabled("TRANSPARENT")) place->kind = DrawPlace::Kind::Solid;
  return place;
}

void MeshRenderer::Draw(Painter& painter) {
  MeshDraw draw{.mesh = _mesh.get(),
                .localToWorld = transform()->localToWorld(),
                .layer = object()->layer(),
                .castsShadows = _castsShadows};
  Pose(draw);
  for (; draw.part < _mesh->parts.size(); ++draw.part) {
    // Entry 0 of the list belongs to part 1. With one entry, part 1 uses it if it is not null, and
    // part 2 falls back to the shared material.
    const bool hasOwn = draw.part > 0 && draw.part <= _moreMaterials.size() && _moreMaterials[draw.part - 1];
    draw.material = (hasOwn ? _moreMaterials[draw.part - 1] : sharedMaterial()).get();
    painter.DrawMesh(draw);
  }
}

void MeshRenderer::Fields(FieldList& fields) {
  Renderer::Fields(fields);
  fields("mesh", _mesh);
  fields("moreMaterials", _moreMaterials);
  fields("castsShadows", _castsShadows);
}

const std::shared_ptr<Material>& MeshRenderer::plainMaterial() const { return Immortal<PlainModelMaterial>().material; }

void MeshRenderer::Pose(MeshDraw& draw) { draw.worldBounds = TransformBounds(draw.localToWorld, _mesh->bounds); }

void SkinnedMeshRenderer::SetRootBone(Transform* bone) { _rootBone = bone; }

void SkinnedMeshRenderer::Fields(FieldList& fields) {
  MeshRenderer::Fields(fields);
  fields("rootBone", _rootBone);
  fields("bones", _bones);
}

void SkinnedMeshRenderer::Pose(MeshDraw& draw) {
  const std::vector<Matrix4>& bindPoses = mesh()->bindPoses;
  if (bindPoses.empty()) return MeshRenderer::Pose(draw);
  _boneMatrices.resize(bindPoses.size());
  for (std::size_t index = 0; index < bindPoses.size(); ++index) {
    const Transform* bone = index < _bones.size() ? _bones[index].get() : nullptr;
    // The bind pose takes a vertex into the bone's space and the bone takes it on to the world, so
    // the object's own transform plays no part here.
    _boneMatrices[index] = bone ? bone->localToWorld() * bindPoses[index] : LooseBoneMatrix();
    // A blend of places lies between them, so these boxes together hold every vertex.
    const Bounds carried = TransformBounds(_boneMatrices[index], mesh()->bounds);
    // The first box replaces whatever the bounds held before; later ones only widen it.
    if (index == 0) draw.worldBounds = carried;
    draw.worldBounds.Encapsulate(carried.min());
    draw.worldBounds.Encapsulate(carried.max());
  }
  draw.bones = _boneMatrices;
}

// The root bone stands in with its own bind pose, so it must be among the bones and have a pose.
// If it is not listed, the search gives the list's size, which fails the range test, and the
// object's own transform is used.
Matrix4 SkinnedMeshRenderer::LooseBoneMatrix() const {
  const auto index = static_cast<std::size_t>(std::ranges::find(_bones, _rootBone) - _bones.begin());
  if (!_rootBone || index >= std::min(_bones.size(), mesh()->bindPoses.size())) return transform()->localToWorld();
  return _rootBone->localToWorld() * mesh()->bindPoses[index];
}

}  // namespace vostrel
