/*
 * Gives tests their fixed folders from build-time macros, and temporary ones that are removed by
 * their owner's destructor.
 */
#include "support/folders.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/base/files.h"

namespace vostrel {

std::string SourceFolder() { return SOURCE_FOLDER; }
std::string BuildFolder() { return BUILD_FOLDER; }

TempFolder::TempFolder() : _path(std::filesystem::temp_directory_path() / "vostrel-XXXXXX") {
  // `mkdtemp` writes the unique name over the X's in `_path` itself.
  if (!mkdtemp(_path.data())) throw std::runtime_error("cannot make " + _path);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code reports a failed removal without throwing from the destructor.
  std::filesystem::remove_all(_path, ignored);
}

std::string TempFolder::Write(std::string_view relative, std::string_view bytes) const {
  std::string file = *this / relative;
  WriteFile(file, bytes);
  return file;
}

}  // namespace vostrel
