#pragma once

#include <string>

#include "engine/assets/bundle_file.h"

namespace vostrel {

/// Packs the files of a folder "<name>.atlas" (PNG pictures and an optional atlas.json) into the atlas and its
/// textures, as files for the bundle `bundle`. Throws `DataError`.
BundleContent PackAtlas(const std::string& bundle, const std::string& name, const BundleContent& folder);

}  // namespace vostrel
