#pragma once

#include <string>
#include <string_view>

namespace vostrel {

/// Unpacks a zip archive under `folder`, checking each entry's size and CRC. Links, and entries whose names no package
/// could hold (rooted ones and those that lead out of the folder among them), are skipped with a warning. Throws when
/// the archive is damaged or too large, the password is wrong or a file cannot be written; what was written until then
/// stays.
void UnpackArchive(std::string_view archive, const std::string& password, const std::string& folder);

}  // namespace vostrel
