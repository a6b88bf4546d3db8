/*
 * Formats version codes and reads colours from names, hexadecimal digits or a packed float.
 */
#include "core/text/game_util.h"

#include <stdexcept>

#include "engine/base/format.h"
#include "engine/math/color_names.h"

namespace vostrel {

std::string GameUtil::Code2Desc(int code) {
  std::string digits = std::to_string(code);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::string text;
  for (const char digit : digits) {
    if (!text.empty()) text += '.';
    text += digit;
  }
  return text;
}

Color GameUtil::GetColor(std::string_view text) {
  // Names come first. An unknown word goes on to `HexToColor`, where five letters give white but
  // six that are not all hexadecimal digits throw.
  if (const auto color = NamedColor(text)) return *color;
  return HexToColor(text);
}

Color GameUtil::HexToColor(std::string_view text) {
  const std::string_view digits = text.substr(text.starts_with('#') ? 1 : 0);
  const size_t length = digits.size();
  // The length is tested before parsing, so that a wrong length gives white and does not reach the
  // throw below.
  if (length != 3 && length != 4 && length != 6 && length != 8) return Color::kWhite;
  if (const auto color = ParseColor(std::string("#").append(digits))) return *color;
  throw std::invalid_argument(Format("\"{0}\" is not a colour", text));
}

Color32 GameUtil::UnpackColor(float value) {
  const auto bits = static_cast<uint32_t>(FloorToInt(value));
  // Red is the lowest byte: 66051, or 0x010203, gives red 3, green 2, blue 1. Alpha is not packed,
  // so it comes back as 255.
  return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16), 255};
}

}  // namespace vostrel
