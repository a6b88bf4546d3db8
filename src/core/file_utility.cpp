#include "core/file_utility.h"

#include <algorithm>

namespace vostrel {

std::string FileUtility::Join(std::string_view path0, std::string_view varOtherPath) {
  auto isSlash = [](char c) { return c == '/' || c == '\\'; };
  if (!path0.empty() && isSlash(path0.back())) path0.remove_suffix(1);
  if (!varOtherPath.empty() && isSlash(varOtherPath.front())) varOtherPath.remove_prefix(1);
  std::string joined = std::string(path0).append("/").append(varOtherPath);
  std::ranges::replace(joined, '\\', '/');
  return joined;
}

}  // namespace vostrel
