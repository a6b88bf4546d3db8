#pragma once

#include <string>
#include <string_view>

namespace vostrel {

/// The checkout's root and the running preset's build folder, without a closing "/".
std::string SourceFolder();
std::string BuildFolder();

/// A new empty folder that goes, with all that it holds, when this does.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return _path; }
  std::string operator/(std::string_view relative) const { return _path + "/" + std::string(relative); }

  /// Writes a file, making the folders on its way, and returns its full path.
  std::string Write(std::string_view relative, std::string_view bytes) const;

 private:
  std::string _path;
};

}  // namespace vostrel
