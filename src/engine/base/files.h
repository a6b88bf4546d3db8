#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vostrel {

/// Whether the path names a plain file.
bool FileExists(const std::string& path);

/// All of a plain file, or nothing when it does not open or a read fails.
std::optional<std::string> ReadFile(const std::string& path);

/// Makes the folders on the way. Throws `std::system_error`, which names the path.
void WriteFile(const std::string& path, std::string_view bytes);

/// As `WriteFile`, but a kill or a power cut at any moment leaves the old content or the new.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

/// Makes the folder and those on the way. Something other than a folder in its place is first renamed to
/// "<folder>.aside", which replaces an older one; returns that name then, and otherwise the empty text.
/// Throws `std::filesystem::filesystem_error`.
std::string MakeFolderMovingAside(const std::string& folder);

}  // namespace vostrel
