/*
 * Converts colours between float channels, byte channels and text. Parsing fills bytes first and
 * then goes through ToColor, so a parsed colour holds exact steps of 1/255.
 */
#include "engine/math/color.h"

#include <charconv>

#include "engine/base/format.h"

namespace vostrel {

Color32 ToColor32(Color c) {
  // Clamping comes first, so 1.5 gives 255 rather than a wrapped byte.
  const auto byte = [](float channel) { return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
  const size_t digits = text.size() <= 4 ? 1 : 2;
  // Alpha stays 255 when the text has only three or six digits.
  uint8_t channels[4] = {0, 0, 0, 255};
  for (uint8_t* channel = channels; !text.empty(); ++channel, text.remove_prefix(digits)) {
    const char* end = text.data() + digits;
    if (std::from_chars(text.data(), end, *channel, 16).ptr != end) return std::nullopt;
    // Repeats the digit, as "8" stands for "88": 8 * 17 = 136 = 0x88, and F gives 255.
    if (digits == 1) *channel *= 17;
  }
  return ToColor({channels[0], channels[1], channels[2], channels[3]});
}

std::string ToString(Color c) { return Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", c.r, c.g, c.b, c.a); }
std::string ToString(Color32 c) { return Format("RGBA({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a); }

}  // namespace vostrel
