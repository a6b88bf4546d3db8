#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vostrel {

/// The line, from 1, that holds the byte at this offset.
inline std::ptrdiff_t LineNumberAt(std::string_view text, std::size_t offset) {
  return 1 + std::ranges::count(text.substr(0, offset), '\n');
}

/// The column, from 1 and in bytes, of the byte at this offset.
inline std::size_t ColumnNumberAt(std::string_view text, std::size_t offset) {
  const std::size_t lineFeed = text.substr(0, offset).rfind('\n');
  return offset - (lineFeed == std::string_view::npos ? 0 : lineFeed + 1) + 1;
}

/// Told of a fault in a text, at the offset of the byte where it stands.
using FaultAt = std::function<void(std::size_t offset, const std::string& fault)>;

}  // namespace vostrel
