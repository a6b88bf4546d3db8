#pragma once

// How a data file is named. The loader and the packing tool share these rules.

#include <string>
#include <string_view>

namespace vostrel {

/// "path/name", or the name alone when there is no path. Nothing is normalised: "Cfg/" and "Cfg" give different keys.
std::string DataFileKey(std::string_view astPath, std::string_view astName);

/// Where the file of a key lies in the resource tree: "<folder>/<MD5 of the key>.bytes".
std::string DataFileName(std::string_view folder, std::string_view key);

/// Whether a package can hold a file or folder of this name: a relative path of plain, visible names in valid UTF-8,
/// without control characters or any of \ : # @, and not among the built-in resources. A folder's name may end in "/".
bool IsPackageFileName(std::string_view name);

/// `name` with `suffix` taken out wherever it occurs, not only at the end.
std::string WithoutSuffix(std::string_view name, std::string_view suffix);

}  // namespace vostrel
