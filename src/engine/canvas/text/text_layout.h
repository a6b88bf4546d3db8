#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/canvas/text/font.h"
#include "engine/canvas/text/rich_text.h"
#include "engine/canvas/text/text_format.h"
#include "engine/math/shapes.h"

namespace vostrel {

/// A glyph, or an inline sprite, at its place in the text's rectangle.
struct PlacedGlyph {
  Font* font;  ///< None for a sprite.
  unsigned index;
  Vector2 origin;  ///< On the baseline.
  const CharacterStyle* style;
};

/// A text that is shaped once and can then be measured and arranged in any rectangle. Lengths are in the units of the
/// font size and do not depend on the screen, so a text wraps at the same words on every device.
class TextLayout {
 public:
  TextLayout() = default;

  /// `fonts` are tried in order for each character and must outlive the layout; the first gives the line metrics.
  /// `spriteAspects` holds width over height for each inline sprite in turn.
  TextLayout(StyledText text, float fontSize, std::span<Font* const> fonts, std::span<const float> spriteAspects = {});

  std::size_t characterCount() const { return _cells.size(); }

  /// The width of the longest line when nothing wraps.
  float PreferredWidth() const;
  float PreferredHeight(float width, const TextFormat& format) const;

  /// The glyphs that are to be seen, line by line, of those that come near `view`. They point into this layout.
  /// `isCut`, when given, tells whether any glyph was left out for lying far from the view.
  std::vector<PlacedGlyph> Arrange(const Rect& box, const TextFormat& format, const Rect& view = kEverywhere,
                                   bool* isCut = nullptr) const;

  /// The room that a character takes on its line.
  float Advance(std::size_t character) const { return character < _cells.size() ? _cells[character].advance : 0; }

  /// The caret before `character`, as a rectangle without width.
  Rect CaretRect(std::size_t character, const Rect& box, const TextFormat& format) const;

  /// An inline sprite's height, and how far it hangs below the baseline, as parts of the font size.
  static constexpr float kSpriteHeight = 1.1f;
  static constexpr float kSpriteDrop = 0.2f;

  static constexpr float kHuge = 1.0e38f;
  static constexpr Rect kEverywhere{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};

 private:
  struct Cell {
    float advance = 0;
    bool startsCluster = false;
    bool allowsBreakAfter = false;
  };

  struct Glyph : ShapedGlyph {
    std::size_t visualOrder;
  };

  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  ///< Without the spaces and the line feed that end the line.
    float width = 0;
    float ascent = 0;
    float descent = 0;
    Vector2 origin;
    bool hasEllipsis = false;
  };

  void Shape(std::span<Font* const> fonts, std::span<const float> spriteAspects);
  void FindBreaks();
  std::size_t LineEnd(std::size_t begin, float width) const;
  Line MakeLine(std::size_t begin, std::size_t end) const;
  std::vector<Line> BreakLines(float width, const TextFormat& format) const;
  std::vector<Line> PlaceLines(const Rect& box, const TextFormat& format) const;
  void Shorten(Line& line, float width) const;
  /// Those glyphs of the line whose pen lies between `left` and `right`.
  void AppendGlyphs(const Line& line, float left, float right, std::vector<PlacedGlyph>& placed) const;

  StyledText _text;
  CharacterStyle _baseStyle;
  float _ascent = 0;
  float _descent = 0;
  std::vector<Cell> _cells;
  std::vector<Glyph> _glyphs;  ///< In the order of their characters.
  ShapedGlyph _ellipsis;
};

}  // namespace vostrel
