#pragma once

#include <cstddef>
#include <string>

namespace vostrel {

/// Unpacks the zip archive in a plain file under `folder`, checking each entry's size and CRC, and says how many files
/// it wrote. The archive is read from the disk as it is needed. Links, and entries whose names no package could hold
/// (rooted ones and those that lead out of the folder among them), are skipped with a warning. Throws when the archive
/// is damaged or too large, the password is wrong or a file cannot be written; what was written until then stays.
size_t UnpackArchive(const std::string& archiveFile, const std::string& password, const std::string& folder);

}  // namespace vostrel
