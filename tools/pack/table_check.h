#pragma once

#include <string>

#include "pack/content_report.h"

namespace vostrel {

/// Reads every table of the source tree as the client will, with its records' own converters. A cell that loading
/// refuses, a repeated unique key and a file that the client cannot read as a table are errors; what the client reads
/// as something else without a word is a warning.
void CheckTables(const std::string& source, ContentReport& report);

}  // namespace vostrel
