#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/base/string_map.h"
#include "res/load/bundle_ref.h"

namespace vostrel {

class TPAtlas;
class UIImage;

/// The atlases of the UI by their base name, which is the name before language relocation. An atlas is released when
/// the last image that uses it lets go. A failure is an error line, and leaves the image as it was.
class UIAtlasMgr {
 public:
  /// Shows the sprite of a row of the resource table.
  bool SetSpriteByResourceCfg(UIImage& image, int resId);
  /// Gives the image the current language's variant of the atlas that it names.
  void SwitchAtlas(UIImage& image, bool isSetNativeSize);
  /// Ends the image's use of its atlas.
  void UnloadAtlas(const UIImage& image);

  /// The atlas of a row of the resource table, or null. A recorded one stays until `OnLogout`.
  std::shared_ptr<TPAtlas> GetAtlas(int resId, bool isRecord);

  /// Releases every atlas. The images go on showing what they have.
  void OnLogout();

 private:
  struct Entry {
    std::shared_ptr<TPAtlas> atlas;
    BundleRef bundle;
    std::unordered_set<int> users;
  };

  std::shared_ptr<TPAtlas> _LoadAtlas(std::string_view path, std::string_view name, int instanceId, bool isRecord);

  StringMap<Entry> _atlases;
};

}  // namespace vostrel
