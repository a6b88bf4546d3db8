/*
 * Builds a list text and converts an int to four bytes and back, lowest byte first, so that 258
 * becomes 2, 1, 0, 0.
 */
#include "core/text/basic_ext.h"

#include <stdexcept>

namespace vostrel {

std::string BasicExt::ToStringEx(std::span<const std::string> list) {
  std::string text;
  for (const std::string& item : list) text.append("、").append(item);
  return text;
}

std::array<uint8_t, 4> BasicExt::Convert2Byte(int value) {
  std::array<uint8_t, 4> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  return bytes;
}

int BasicExt::Convert2Int(std::span<const uint8_t> data, size_t offset) {
  // Subtracting after the first test cannot wrap around, as `offset + 4` could for a huge offset.
  if (offset > data.size() || data.size() - offset < 4) throw std::out_of_range("Convert2Int needs four bytes");
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= uint32_t{data[offset + i]} << (8 * i);
  return static_cast<int>(value);
}

}  // namespace vostrel
