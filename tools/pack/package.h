#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle_file.h"

namespace vostrel {

/// A fault in what the tool was given, told in one line that names the file.
class PackError : public std::runtime_error {
 public:
  PackError(const std::filesystem::path& file, std::string_view fault);
};

/// A file found under a folder.
struct TreeFile {
  std::filesystem::path path;
  std::string relative;

  /// `relative` without its extension.
  std::string key() const;
  std::string Read() const;
};

/// Every file under `folder` but the hidden ones, sorted by path, following links. None when there is no such folder.
std::vector<TreeFile> ListTree(const std::filesystem::path& folder);

/// A package in memory, so that nothing is written before all of it is known to be sound.
struct Package {
  static constexpr std::string_view kBuiltinFolder = "builtin/";
  /// The built-in resource of the settings.
  static constexpr std::string_view kSettingsPath = "Internal/Env/env";

  static Package Load(const std::filesystem::path& folder);
  /// Puts the package at `folder` whole, or not at all. Replaces an earlier package there, but nothing else.
  void Save(const std::filesystem::path& folder) const;

  /// The name in `files` of the built-in resource with this path, which has no extension; empty when there is none.
  std::string FindBuiltin(std::string_view path) const;
  /// The folder of the data files, as the package's own settings name it.
  std::string DataFolder() const;
  /// The offset and key of its bundles, likewise.
  BundleSeal Seal() const;

  /// The stored bytes of each file, by its path inside the package.
  std::map<std::string, std::string> files;
};

}  // namespace vostrel
