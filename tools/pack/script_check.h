#pragma once

#include <string>

#include "pack/content_report.h"

namespace vostrel {

/// Compiles every Lua file of the source tree, as the client will when it loads it. A syntax error names file and line.
void CheckScripts(const std::string& source, ContentReport& report);

/// Reads the settings and the version file of the source tree as the client will. A member that it does not read, most
/// likely misspelt, is an error, and so is a value that it cannot take.
void CheckSettings(const std::string& source, ContentReport& report);

}  // namespace vostrel
