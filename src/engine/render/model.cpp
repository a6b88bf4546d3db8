// Makes glTF files loadable as templates.

#include "engine/assets/asset_loader.h"
#include "engine/assets/asset_reference.h"
#include "engine/assets/material.h"
#include "engine/assets/template.h"
#include "engine/base/string_map.h"
#include "engine/render/animator.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_data.h"
#include "engine/scene/fields.h"
#include "engine/scene/instancing.h"

namespace vostrel {
namespace {

using PartMap = StringMap<std::shared_ptr<Asset>>;

/// A template whose parts are its clips ("idle"), its meshes ("mesh/Body") and its materials ("material/Skin").
class Model final : public Template, public AssetParts {
 public:
  Model(SceneObject* root, PartMap parts) : Template(root), _parts(std::move(parts)) {}

  // Gives null for an unknown name, unlike ModelBuilder::Resolve, which fails.
  std::shared_ptr<Asset> FindPart(const std::shared_ptr<Asset>&, std::string_view name) override {
    const std::shared_ptr<Asset>* part = FindOrNull(_parts, name);
    return part ? *part : nullptr;
  }

 private:
  PartMap _parts;
};

std::shared_ptr<Material> MakeMaterial(const ModelData::Surface& surface) {
  auto material = std::make_shared<Material>(Shader::Find(kModelShader));
  material->SetName(surface.name);
  material->SetColor(Shader::PropertyId("_Color"), surface.color);
  material->SetTexture(Shader::PropertyId("_MainTex"), surface.texture);
  material->SetFloat(Shader::PropertyId("_Cutoff"), surface.cutoff);
  for (const std::string& keyword : surface.keywords) material->EnableKeyword(keyword);
  return material;
}

/// In the settings file a plain text names one of the model's own parts.
class ModelBuilder final : private AssetResolver {
 public:
  // Materials are made for all surfaces, in order and even if a name is taken already, because
  // nodes refer to them by the surface's index.
  ModelBuilder(const ModelData& data, AssetLinks& links) : _data(data), _links(links) {
    for (const auto& clip : data.clips) _parts.emplace(clip->name(), clip);
    for (const ModelData::Node& node : data.nodes) {
      if (node.mesh) _parts.emplace("mesh/" + node.mesh->name(), node.mesh);
    }
    for (const ModelData::Surface& surface : data.surfaces) {
      _parts.emplace("material/" + surface.name, _materials.emplace_back(MakeMaterial(surface)));
    }
  }

  // The root comes from the settings first and the file's nodes are hung beneath it afterwards.
  // Components described in the settings can name clips, meshes and materials, since the
  // constructor has filled the parts by then.
  std::shared_ptr<Model> Build(const JsonView& settings, std::string_view name) {
    std::vector<std::shared_ptr<AnimationClip>> playOnce;
    FieldList fields;
    fields("playOnce", playOnce);
    fields.Read(settings, {this}, {"root"});
    for (const auto& clip : playOnce) {
      // Changes the clip itself, which the parts and the animator's states share, so it holds
      // wherever the clip is played.
      if (clip) clip->loops = false;
    }

    const JsonDocument plainRoot("{}");
    auto model =
        std::make_shared<Model>(LoadTemplate(settings["root"] ? settings["root"] : plainRoot.root(), this), _parts);
    SceneObject& root = *model->root();
    if (root.name().empty()) root.SetName(name);
    AddNodes(root);
    // An animator from the settings is left as it is; the automatic one is for roots that have
    // none.
    if (!_data.clips.empty() && !root.GetComponent<Animator>()) AddAnimator(root);
    return model;
  }

 private:
  // A text is looked up among the model's parts, such as "mesh/Body"; any other kind of reference
  // goes to the links.
  std::shared_ptr<Asset> Resolve(const JsonView& reference) override {
    if (!reference.IsString()) return _links.Resolve(reference);
    const std::shared_ptr<Asset>* part = FindOrNull(_parts, reference.AsString());
    if (!part) reference.Fail("the model has no such part");
    return *part;
  }

  void AddNodes(SceneObject& root) {
    for (const ModelData::Node& node : _data.nodes) {
      // Works in one pass because ModelReader lists a parent before its children, so the parent's
      // transform exists already.
      Transform* parent = node.parent < 0 ? root.transform() : _transforms[node.parent];
      Transform* transform = _transforms.emplace_back(SceneObject::Create(node.name, parent)->transform());
      transform->SetLocalPosition(node.position);
      transform->SetLocalRotation(node.rotation);
      transform->SetLocalScale(node.scale);
    }
    // Needs a second pass: a skin may name bones that come later in the list than its own node.
    for (std::size_t index = 0; index < _data.nodes.size(); ++index) {
      if (!_data.nodes[index].surfaces.empty()) AddRenderer(_data.nodes[index], *_transforms[index]->object());
    }
  }

  // Needs at least one surface, which AddNodes has checked. Surfaces {2, 5, 2} give material 2 as
  // the shared one and {material 5, null} as the rest, and MeshRenderer::Draw fills the null with
  // the shared one.
  void AddRenderer(const ModelData::Node& node, SceneObject& object) const {
    MeshRenderer* renderer = node.bones.empty() ? object.AddComponent<MeshRenderer>() : AddSkin(node, object);
    renderer->SetMesh(node.mesh);
    renderer->SetSharedMaterial(_materials[node.surfaces.front()]);
    std::vector<std::shared_ptr<Material>> more;
    for (const int surface : std::span(node.surfaces).subspan(1)) {
      // Parts that look like the first go on doing so when the renderer gets a material of its own.
      more.push_back(surface == node.surfaces.front() ? nullptr : _materials[surface]);
    }
    renderer->SetMoreMaterials(std::move(more));
  }

  MeshRenderer* AddSkin(const ModelData::Node& node, SceneObject& object) const {
    std::vector<Weak<Transform>> bones;
    bones.reserve(node.bones.size());
    for (const int bone : node.bones) bones.emplace_back(_transforms[bone]);
    auto* renderer = object.AddComponent<SkinnedMeshRenderer>();
    // Has to come before the bones are moved away. The first bone becomes the root, the one that
    // vertices of a lost bone follow.
    renderer->SetRootBone(bones.front().get());
    renderer->SetBones(std::move(bones));
    return renderer;
  }

  // Makes a single layer with one state for each clip, under the clip's name.
  void AddAnimator(SceneObject& root) const {
    AnimatorLayer layer;
    for (const auto& clip : _data.clips) layer.states.push_back({clip->name(), clip});
    root.AddComponent<Animator>()->SetLayers({std::move(layer)});
  }

  // Only referred to, so the data must outlive the builder; LoadModel's function holds it while
  // the builder runs.
  const ModelData& _data;
  AssetLinks& _links;
  PartMap _parts;
  std::vector<std::shared_ptr<Material>> _materials;
  // In the order of the data's nodes, so that parent and bone numbers can index it.
  std::vector<Transform*> _transforms;
};

// The file is parsed at once, so broken data is reported here, while the objects are made when the
// returned function is called with the links. That function refers to the file, which must live
// until then.
AssetBuilder LoadModel(AssetFile& file) {
  return [&file, data = std::make_shared<ModelData>(ModelData::Read(file))](AssetLinks& links) {
    return ModelBuilder(*data, links).Build(file.json(), WithoutExtension(FileNameOf(file.path())));
  };
}

const AssetLoaderRegistration kLoaders[] = {{".gltf", LoadModel}, {".glb", LoadModel}};

}  // namespace
}  // namespace vostrel
