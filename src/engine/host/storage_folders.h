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

  /// Takes the data folder for this process until it ends, however it ends, so that a second client on the same
  /// folder stops before it reads or writes anything there. Throws `std::runtime_error` with the line to show when
  /// another process has it, or when something other than a plain file stands at the name of its lock file.
  static void Hold(const std::string& dataFolder);

  static constexpr const char* kLockFileName = "client.lock";
};

}  // namespace vostrel
