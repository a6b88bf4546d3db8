#pragma once

#include <string>

namespace vostrel {

/// Process-wide ids. Main thread only.
struct IdUtility {
  /// 1, 2, 3, ...
  static int GetUniqueId();
  /// 18 characters: the UTC milliseconds in hexadecimal, with random characters among the digits.
  static std::string GetUniqueRid();
};

}  // namespace vostrel
