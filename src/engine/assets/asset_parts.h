#pragma once

#include <memory>
#include <string_view>

namespace vostrel {

class Asset;

/// An asset that holds others, which a reference names after a "#": the sprites of an atlas, the clips of a model.
class AssetParts {
 public:
  /// The part of that name, or null. `self` is this asset, for a part that must keep it alive.
  virtual std::shared_ptr<Asset> FindPart(const std::shared_ptr<Asset>& self, std::string_view name) = 0;

 protected:
  ~AssetParts() = default;
};

}  // namespace vostrel
