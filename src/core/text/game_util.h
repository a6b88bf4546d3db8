#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/color.h"

namespace vostrel {

/// Small conversions of version codes and colours.
struct GameUtil {
  /// A code's digits with dots between them, at least three: 12 is "0.1.2".
  static std::string Code2Desc(int code);

  /// A lower-case colour name, or whatever `HexToColor` reads.
  static Color GetColor(std::string_view text);
  /// RGB, RGBA, RRGGBB or RRGGBBAA after an optional "#". Any other length gives white; a character that is no
  /// hexadecimal digit throws `std::invalid_argument`.
  static Color HexToColor(std::string_view text);

  /// Three channels as one whole number, which a float holds exactly.
  static float PackColor(Color32 color) { return PackColor(color.r, color.g, color.b); }
  static float PackColor(uint8_t r, uint8_t g, uint8_t b) { return static_cast<float>(r | g << 8 | b << 16); }
  static Color32 UnpackColor(float value);

  /// Whether a `T` is plain data: neither an enumeration nor something that refers to data elsewhere.
  template <class T>
  static constexpr bool IsValueType() {
    return std::is_trivially_copyable_v<T> && !std::is_enum_v<T> && !std::is_pointer_v<T>;
  }
};

}  // namespace vostrel
