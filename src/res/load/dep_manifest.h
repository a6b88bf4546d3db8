#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vostrel {

/// Which bundles each bundle needs, as the packing tool wrote it down.
class DepManifest {
 public:
  /// Scrambled like a data file, but stored under this name.
  static constexpr std::string_view kFileName = "abd.json";

  /// Reads the file, once the update is over. A missing or malformed one is an error line and an empty manifest.
  static void Load();

  /// Null for a bundle that is not listed, and before `Load`.
  static const std::vector<std::string>* GetDepBundles(std::string_view bundleName);
};

}  // namespace vostrel
