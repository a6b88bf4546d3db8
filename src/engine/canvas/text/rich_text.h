#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace vostrel {

/// The character that holds the place of an inline sprite.
constexpr char32_t kSpriteCharacter = U'\uFFFC';

struct CharacterStyle {
  float size = 0;
  std::optional<Color> color;  ///< None: the text's own colour.
  std::optional<int> spriteId;
};

/// Characters with a style each, the tags taken out.
struct StyledText {
  std::u32string characters;
  std::vector<CharacterStyle> styles;
};

/// Reads <color=...>, <size=...> and <sprite=ID>. Whatever is not a well-formed tag stays in the text as it stands.
/// Characters past `limit` are left out, and so is what they cost.
StyledText ParseRichText(std::string_view text, float fontSize, std::size_t limit = SIZE_MAX);

/// The text as it stands, angle brackets included, in one size.
StyledText PlainStyledText(std::string_view text, float fontSize, std::size_t limit = SIZE_MAX);

}  // namespace vostrel
