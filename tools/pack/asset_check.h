#pragma once

#include <string>

#include "pack/content_report.h"
#include "pack/package.h"

namespace vostrel {

/// Loads every asset of the source tree's bundles and built-in resources from `package`, with the client's own
/// loaders, and reports what they refuse: a type, field, value or kind of file that the client cannot read. Each error
/// names the file, the object by its names, the component and the field.
void CheckAssets(const std::string& source, const Package& package, ContentReport& report);

}  // namespace vostrel
