#pragma once

#include <string>
#include <string_view>

#include "support/folders.h"

namespace vostrel {

/// A temporary package and data folder, with default settings, that this process reads its resources from. Make one
/// before anything is loaded: the storage folders are fixed on first use. support/table_rows.h adds tables to it.
class TestPackage {
 public:
  TestPackage();

  std::string packageFolder() const { return _folder / "package"; }
  std::string dataFolder() const { return _folder / "data"; }

  /// Stores a data file, such as "LuaScript/main", as the packing tool would. Each of these returns the file's path.
  std::string SetData(std::string_view key, std::string bytes) const;
  /// The same in the cache folder, as an update would.
  std::string SetCachedData(std::string_view key, std::string bytes) const;
  /// Stores a scrambled file under its own name, such as "abd.json" or "builtin/VersionTag.txt".
  std::string SetScrambled(std::string_view name, std::string bytes) const;
  /// Stores a built-in resource, such as "Internal/Env/env.json".
  std::string SetBuiltin(std::string_view name, std::string_view bytes) const;

 private:
  TempFolder _folder;
};

}  // namespace vostrel
