#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/assets/bundle_file.h"

namespace vostrel {

using BundlesByName = std::map<std::string, BundleContent>;
using Dependencies = std::map<std::string, std::set<std::string>>;

/// For every bundle, the others that it refers to, directly or through others. Throws `PackError` for malformed JSON,
/// for two assets of one name and for a reference, also one in a built-in resource, that leads nowhere.
Dependencies DeriveDependencies(const BundlesByName& bundles, const BundleContent& builtins);

}  // namespace vostrel
