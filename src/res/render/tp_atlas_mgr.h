#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/atlas.h"

namespace vostrel {

/// The atlases that stay loaded for the life of the process, by their name alone.
class TPAtlasMgr {
 public:
  /// Null when it cannot be loaded; the next call tries again.
  static std::shared_ptr<TPAtlas> LoadAtlas(std::string_view atlasPath, std::string_view atlasName);
  /// Null for a missing atlas and, after an error line, for a missing sprite.
  static std::shared_ptr<Sprite> GetAtlasSprite(std::string_view atlasPath, std::string_view atlasName,
                                                std::string_view spriteName);
};

}  // namespace vostrel
