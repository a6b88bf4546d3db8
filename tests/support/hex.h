#pragma once

#include <string>
#include <string_view>

namespace vostrel {

/// The bytes that pairs of hexadecimal digits spell; blanks between the pairs are passed over.
inline std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (size_t at = 0; (at = hex.find_first_not_of(' ', at)) != std::string_view::npos; at += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
  }
  return bytes;
}

}  // namespace vostrel
