#pragma once

#include <string>
#include <string_view>

namespace vostrel {

/// `folder` and `path` with one "/" between them; `path` alone when it is absolute or there is no folder.
std::string CombinePath(std::string_view folder, std::string_view path);

/// False for a path that is absolute or climbs out of its folder through "..".
bool StaysInsideFolder(std::string_view path);

/// Chooses between the cache folder's copy of a data file or bundle and the package's. The first choice for a path
/// holds for the rest of the process, so that an update never mixes two versions within one run.
class ResDepsLocater {
 public:
  /// The full path, which need not exist. It is empty, and so never opens, for a path outside the resource tree.
  static const std::string& GetAssetPath(std::string_view relativePath);
  static const std::string& GetTextAssetsPath(std::string_view relativePath) { return GetAssetPath(relativePath); }
  /// Whether the cache folder's copy was chosen.
  static bool IsDynamicAsset(std::string_view relativePath);
};

}  // namespace vostrel
