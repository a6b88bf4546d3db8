#pragma once

#include <string>

#include "pack/package.h"

namespace vostrel {

/// The package that the source tree `source` makes, in memory, for the folder `out`. Throws as `BuildPackage` does.
Package PackTree(const std::string& source, const std::string& out, const std::string& base = {});

/// Packs the source tree `source` into the folder `out`, over a copy of the package `base` when one is named.
/// Throws, naming the file at fault, and then leaves `out` as it was.
void BuildPackage(const std::string& source, const std::string& out, const std::string& base = {});

}  // namespace vostrel
