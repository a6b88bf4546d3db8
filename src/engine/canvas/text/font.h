#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/asset.h"

namespace vostrel {

class Font;

/// One glyph of a shaped paragraph. Lengths are parts of the font size.
struct ShapedGlyph {
  Font* font = nullptr;
  unsigned index = 0;
  std::size_t character = 0;  ///< The first of those that it stands for.
  float advance = 0;
  Vector2 offset;
};

enum class GlyphKind {
  Coverage,       ///< How much of each pixel the glyph covers: sharp at its own size only.
  DistanceField,  ///< The distance from the glyph's edge, which lies at 128: good at any size.
};

/// A glyph's picture, one byte a pixel, bottom row first.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  ///< From the glyph's origin to the picture's bottom left.
  int bottom = 0;
  std::vector<std::uint8_t> pixels;
};

/// A scalable typeface from a TrueType or OpenType file; of a collection, the first.
class Font : public Asset {
 public:
  /// The pixels on either side of the edge that a distance field can tell apart.
  static constexpr int kFieldSpread = 8;

  /// Throws `DataError` when the bytes are not such a font.
  explicit Font(std::string fileBytes);
  ~Font() override;

  /// Never 0 and never reused.
  std::uint32_t id() const { return _id; }

  /// The line's reach above and below the baseline, as parts of the font size.
  float ascent() const;
  float descent() const;

  /// The glyphs of one paragraph from left to right, each from the first of `fonts` that has its character.
  static std::vector<ShapedGlyph> Shape(std::u32string_view paragraph, std::span<Font* const> fonts);
  /// One character's glyph, without regard to neighbours.
  static ShapedGlyph GlyphFor(char32_t character, std::span<Font* const> fonts);

  /// Empty for a glyph that shows nothing or is damaged.
  GlyphBitmap Rasterize(unsigned glyph, int pixelSize, GlyphKind kind);

 private:
  struct Faces;

  static Font& Choose(char32_t character, std::span<Font* const> fonts);

  std::unique_ptr<Faces> _faces;
  std::uint32_t _id;
};

}  // namespace vostrel
