#pragma once

#include <string>
#include <string_view>

namespace vostrel {

struct FileUtility {
  /// Joins two parts of a path with one "/" between them, turning every "\" into "/".
  static std::string Join(std::string_view path0, std::string_view varOtherPath);

  /// Descrambles a data file in place: each whole group of three bytes `a b c` becomes `a^b b^c a^b^c`.
  static void DecodeBuffer(std::string& bytes);
  /// The inverse, for the tools that prepare such files.
  static void EncodeBuffer(std::string& bytes);
};

}  // namespace vostrel
