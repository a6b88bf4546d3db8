/*
 * Turns JSON into object trees that serve as patterns, and opens scenes by copying them. A scene
 * asset holds one `Template` for each root, so its trees end with it.
 */
#include "engine/assets/template.h"

#include "engine/assets/asset_loader.h"
#include "engine/assets/asset_reference.h"
#include "engine/scene/instancing.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace vostrel {
namespace {

AssetBuilder LoadTemplateAsset(AssetFile& file) {
  return [&file](AssetLinks& links) {
    auto asset = std::make_shared<Template>(LoadTemplate(file.json(), &links));
    // A root without a name in the JSON is called after its file, less the extension.
    if (!file.json()["name"]) asset->root()->SetName(WithoutExtension(FileNameOf(file.path())));
    return asset;
  };
}

AssetBuilder LoadSceneAsset(AssetFile& file) {
  return [&file](AssetLinks& links) {
    std::vector<std::unique_ptr<Template>> roots;
    for (const JsonView& root : file.json()["objects"].Items())
      roots.push_back(std::make_unique<Template>(LoadTemplate(root, &links)));
    return std::make_shared<SceneAsset>(std::move(roots));
  };
}

const AssetLoaderRegistration kLoaders[] = {{"Template", LoadTemplateAsset}, {"Scene", LoadSceneAsset}};

}  // namespace

Template::Template(SceneObject* root) : _root(root) {}

// `_root` is only a weak reference, so the tree has to be destroyed explicitly.
Template::~Template() { DestroyNow(_root.get()); }

void SceneAsset::Open(LoadSceneMode mode) const {
  if (mode == LoadSceneMode::Single)
    for (const std::string& loaded : Scenes::loadedNames()) Scenes::Unload(loaded);
  // Comes after the unloading, which would otherwise end this scene too, and before the copies
  // that are to fill it.
  Scenes::Open(name());
  for (const auto& root : _roots) Instantiate(*root->root());
}

}  // namespace vostrel
