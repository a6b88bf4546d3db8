#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/asset.h"

namespace vostrel {

class Font;

/// The fonts that texts fall back on. A text takes them when it is next shaped, so they are installed at start-up.
class TextSettings : public Asset {
 public:
  static constexpr std::string_view kBuiltinFontPath = "Font/SigmarOne-Regular";

  /// Null returns to the built-in font alone.
  static void Install(std::shared_ptr<TextSettings> settings);

  /// The fonts to try for each character, for a text that has `own` as its font or none. Empty, after one error line,
  /// when there is no font at all.
  static std::vector<std::shared_ptr<Font>> FontsFor(std::shared_ptr<Font> own);

  /// For texts without a font of their own; null stands for the built-in one.
  std::shared_ptr<Font> font;
  /// For the characters that a text's font lacks.
  std::vector<std::shared_ptr<Font>> fallbackFonts;
};

}  // namespace vostrel
