#pragma once

#include <string>

namespace vostrel {

/// The two folders that the device gives the application. Neither ends with "/"; both are empty until set.
class StorageFolders {
 public:
  /// Called once, before anything is read or stored. Points the built-in resources and the preferences at them.
  static void Set(std::string packageFolder, std::string dataFolder);

  /// What was installed: read only, and replaced by an upgrade.
  static const std::string& package();
  /// What the application writes: kept through upgrades.
  static const std::string& data();
};

}  // namespace vostrel
