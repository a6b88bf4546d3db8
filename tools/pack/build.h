#pragma once

#include <string>

namespace vostrel {

/// Packs the source tree `source` into the folder `out`, over a copy of the package `base` when one is named.
/// Throws, naming the file at fault, and then leaves `out` as it was.
void BuildPackage(const std::string& source, const std::string& out, const std::string& base = {});

}  // namespace vostrel
