/*
 * Joins path parts and scrambles or restores a buffer in place.
 */
#include "core/text/file_utility.h"

#include <algorithm>

namespace vostrel {

std::string FileUtility::Join(std::string_view path0, std::string_view varOtherPath) {
  auto isSlash = [](char c) { return c == '/' || c == '\\'; };
  // At most one slash goes from each side, so "a/" and "/b" give "a/b", while an empty first part
  // gives "/b".
  if (!path0.empty() && isSlash(path0.back())) path0.remove_suffix(1);
  if (!varOtherPath.empty() && isSlash(varOtherPath.front())) varOtherPath.remove_prefix(1);
  std::string joined = std::string(path0).append("/").append(varOtherPath);
  std::ranges::replace(joined, '\\', '/');
  return joined;
}

void FileUtility::DecodeBuffer(std::string& bytes) {
  // One or two bytes left over after the last whole group stay as they are, here and in
  // `EncodeBuffer`.
  for (char *group = bytes.data(), *end = group + bytes.size() / 3 * 3; group != end; group += 3) {
    const char a = group[0], b = group[1], c = group[2];
    group[0] = static_cast<char>(a ^ b);
    group[1] = static_cast<char>(b ^ c);
    group[2] = static_cast<char>(a ^ b ^ c);
  }
}

void FileUtility::EncodeBuffer(std::string& bytes) {
  for (char *group = bytes.data(), *end = group + bytes.size() / 3 * 3; group != end; group += 3) {
    // Copies are needed because the group is overwritten as it is read. Decoding 1, 2, 4 gives 3,
    // 6, 7, and this turns it back: 6^7 is 1, 3^6^7 is 2, 3^7 is 4.
    const char x = group[0], y = group[1], z = group[2];
    group[0] = static_cast<char>(y ^ z);
    group[1] = static_cast<char>(x ^ y ^ z);
    group[2] = static_cast<char>(x ^ z);
  }
}

}  // namespace vostrel
