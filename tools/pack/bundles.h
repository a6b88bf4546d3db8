#pragma once

#include <filesystem>

#include "pack/dependencies.h"
#include "pack/package.h"

namespace vostrel {

/// Takes the bundles out of a package, unpacked. Call it before the package's settings change.
BundlesByName TakeBundles(Package& package);

/// Puts `bundles` and those of the source folder, which replace them by name, into the package, with the dependency
/// manifest. Throws `PackError`.
void PackBundles(const std::filesystem::path& folder, BundlesByName bundles, Package& package);

}  // namespace vostrel
