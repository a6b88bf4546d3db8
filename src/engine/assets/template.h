#pragma once

#include <memory>
#include <vector>

#include "engine/base/weak.h"
#include "engine/scene/asset.h"

namespace vostrel {

class SceneObject;

/// An object tree to make copies of: `Instantiate(*asset->root())`. The tree goes when the asset does; copies stay.
class Template : public Asset {
 public:
  /// Takes over a tree from `LoadTemplate`.
  explicit Template(SceneObject* root);
  ~Template() override;
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  /// Shared by all who load the asset. Change nothing in it but its active flag.
  SceneObject* root() const { return _root.get(); }

 private:
  Weak<SceneObject> _root;
};

/// Whether a scene takes the place of those that are loaded, or joins them.
enum class LoadSceneMode { Single, Additive };

/// The roots that a scene begins with.
class SceneAsset : public Asset {
 public:
  explicit SceneAsset(std::vector<std::unique_ptr<Template>> roots) : _roots(std::move(roots)) {}

  /// Opens a scene of this asset's name with copies of the roots. `Scenes::Unload` ends it.
  void Open(LoadSceneMode mode) const;

 private:
  std::vector<std::unique_ptr<Template>> _roots;
};

}  // namespace vostrel
