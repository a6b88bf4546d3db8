#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vostrel {

/// The line, from 1, that holds the byte at this offset.
inline std::ptrdiff_t LineNumberAt(std::string_view text, std::size_t offset) {
  return 1 + std::ranges::count(text.substr(0, offset), '\n');
}

}  // namespace vostrel
