#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/file_source.h"

namespace vostrel {

/// How bundle files are wrapped. Writer and reader must agree on it.
struct BundleSeal {
  /// The number of bytes before the data.
  uint64_t offset = 0;
  /// Empty for bundles that are not encrypted.
  std::string key;
};

/// The bytes of each file, by its path.
using BundleContent = std::map<std::string, std::string>;

/// The bytes of a bundle that holds `files`. Equal input gives equal bytes.
std::string WriteBundleFile(const BundleContent& files, const BundleSeal& seal);

/// The files in a bundle's bytes. Throws `DataError` when they are damaged or the key is wrong.
std::unique_ptr<FileSource> ReadBundleFile(std::string bytes, const BundleSeal& seal);

}  // namespace vostrel
