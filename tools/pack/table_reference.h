#pragma once

#include <string>

namespace vostrel {

/// The columns of every table, from the records themselves, as the Markdown that docs/formats.md holds.
std::string DescribeTables();

}  // namespace vostrel
