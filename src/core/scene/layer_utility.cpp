#include "core/scene/layer_utility.h"

#include <map>
#include <string>

#include "core/scene/scene_object_ext.h"
#include "engine/base/immortal.h"
#include "engine/scene/layers.h"

namespace vostrel {
namespace {

struct NameToLayers : std::map<std::string, int, std::less<>> {};

}  // namespace

int LayerUtility::NameToLayer(std::string_view name) {
  auto& layers = Immortal<NameToLayers>();
  const auto found = layers.find(name);
  return (found != layers.end() ? found : layers.emplace(name, Layers::Find(name)).first)->second;
}

void LayerUtility::SetLayer(SceneObject* root, int layerValue, bool isRecursively) {
  if (IsAbsent(root) || layerValue < 0 || layerValue >= Layers::kCount || layerValue == root->layer()) return;
  if (isRecursively) {
    SceneObjectExt::ForeachChilds(root->transform(), [=](Transform* trans) { trans->object()->SetLayer(layerValue); });
  } else {
    root->SetLayer(layerValue);
  }
}

}  // namespace vostrel
