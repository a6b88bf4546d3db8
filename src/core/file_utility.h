#pragma once

#include <string>
#include <string_view>

namespace vostrel {

struct FileUtility {
  /// Joins two parts of a path with one "/" between them, turning every "\" into "/".
  static std::string Join(std::string_view path0, std::string_view varOtherPath);
};

}  // namespace vostrel
