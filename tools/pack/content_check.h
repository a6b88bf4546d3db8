#pragma once

#include <string>

#include "pack/content_report.h"
#include "pack/package.h"

namespace vostrel {

/// Reads what the source tree `source` holds as the client will, from `package`, the package that it makes: tables,
/// scripts, settings, and the assets of bundles and built-in resources.
ContentReport CheckContent(const std::string& source, const Package& package);

}  // namespace vostrel
