/*
 * Shapes a styled text once, then measures and arranges it from the stored advances. The
 * constructor fills one cell per character and a glyph list in character order, and the const
 * methods only read these. `LineEnd` chooses where a line stops, `MakeLine` measures it and
 * `BreakLines` stacks the lines downwards from y = 0. `PlaceLines` then drops, shortens and aligns
 * them in a box. `Arrange` and `CaretRect` both start from its result, so glyphs and caret agree
 * on the lines.
 */
#include "engine/canvas/text/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/text/text_breaks.h"

namespace vostrel {
namespace {

/// A rectangle that was given a text's preferred size must hold it, whatever the rounding on the way there.
constexpr float kTolerance = 0.01f;
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr float kSpacesInTab = 4;

bool IsBlank(char32_t character) { return character <= U' ' || character == U'\u3000'; }

// `TextAlignment` lists its values row by row in threes, so the remainder gives the column and the
// quotient the row. `MiddleRight` is 5: 2 / 2 = 1 across and 1 / 2 = 0.5 down. Reordering the enum
// would break both functions.
float HorizontalShare(TextAlignment alignment) { return static_cast<float>(static_cast<int>(alignment) % 3) / 2; }
float VerticalShare(TextAlignment alignment) {
  const int row = static_cast<int>(alignment) / 3;
  return static_cast<float>(row) / 2;
}

}  // namespace

// `fonts` must not be empty, since its first entry is read at once.
TextLayout::TextLayout(StyledText text, float fontSize, std::span<Font* const> fonts,
                       std::span<const float> spriteAspects)
    : _text(std::move(text)),
      _baseStyle{.size = fontSize},
      _ascent(fonts.front()->ascent()),
      _descent(fonts.front()->descent()),
      _cells(_text.characters.size()),
      _ellipsis(Font::GlyphFor(U'\u2026', fonts)) {
  // `FindBreaks` narrows the cluster starts that `Shape` sets, so it must come second.
  Shape(fonts, spriteAspects);
  FindBreaks();
}

void TextLayout::Shape(std::span<Font* const> fonts, std::span<const float> spriteAspects) {
  // Control characters have no glyph to show, and the shaper takes a line feed for the end of its text.
  std::u32string visible = _text.characters;
  std::replace_if(
      visible.begin(), visible.end(), [](char32_t c) { return c < U' '; }, U' ');
  for (std::size_t begin = 0; begin < visible.size();) {
    // Searched in the original text, as the copy has no line feeds left. For "ab\ncd" the pieces
    // are characters 0 to 1 and 3 to 4; the line feed gets no glyph and its cell keeps an advance
    // of 0.
    const std::size_t end = std::min(_text.characters.find(U'\n', begin), visible.size());
    for (ShapedGlyph glyph : Font::Shape(std::u32string_view(visible).substr(begin, end - begin), fonts)) {
      glyph.character += begin;
      _glyphs.push_back({glyph, _glyphs.size()});
    }
    begin = end + 1;
  }
  // The sprites below take their aspects in text order, and `AppendGlyphs` searches this list by
  // character. `visualOrder` remembers the shaper's order for drawing.
  std::stable_sort(_glyphs.begin(), _glyphs.end(), [](auto& a, auto& b) { return a.character < b.character; });

  auto aspect = spriteAspects.begin();
  for (Glyph& glyph : _glyphs) {
    const CharacterStyle& style = _text.styles[glyph.character];
    const char32_t character = _text.characters[glyph.character];
    Cell& cell = _cells[glyph.character];
    // `startsCluster` stays false until a character's first glyph is handled, so a sprite uses up
    // just one aspect. With aspect 2 and size 20 its cell becomes 2 * 1.1 * 20 = 44 wide.
    if (style.spriteId && !cell.startsCluster) {
      glyph.font = nullptr;
      glyph.advance = aspect == spriteAspects.end() ? 0 : *aspect++ * kSpriteHeight;
    } else if (character < U' ') {
      glyph.advance *= character == U'\t' ? kSpacesInTab : 0;
    }
    cell.advance += glyph.advance * style.size;
    cell.startsCluster = true;
  }
}

void TextLayout::FindBreaks() {
  const std::vector<CharacterBreaks> breaks = FindCharacterBreaks(_text.characters);
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    // A line that is too narrow for a word is cut only where a glyph and a character as the reader sees it begin.
    _cells[i].startsCluster = _cells[i].startsCluster && breaks[i].startsCluster;
    _cells[i].allowsBreakAfter = breaks[i].allowsBreakAfter;
  }
}

// Returns the index after the line's last character, blanks and line feed included. With a width
// of 50 and advances of 10, "abc def" overflows at the e and ends at 4, after the space, while
// "abcdef" has no break and is cut at 5. Blanks may hang past the edge. `i > begin` keeps at least
// one character on the line, without which `BreakLines` would not end.
std::size_t TextLayout::LineEnd(std::size_t begin, float width) const {
  std::size_t lastBreak = begin;
  float used = 0;
  for (std::size_t i = begin; i < _cells.size(); ++i) {
    const char32_t character = _text.characters[i];
    if (character == U'\n') return i + 1;
    used += _cells[i].advance;
    if (used > width + kTolerance && i > begin && _cells[i].startsCluster && !IsBlank(character)) {
      return lastBreak > begin ? lastBreak : i;
    }
    // Noted after the width test, so that a break behind the overflowing character is not taken.
    if (_cells[i].allowsBreakAfter) lastBreak = i + 1;
  }
  return _cells.size();
}

TextLayout::Line TextLayout::MakeLine(std::size_t begin, std::size_t end) const {
  // Height is taken before the trailing blanks are trimmed and width after, so a large space at
  // the end still raises the line but does not shift centred text.
  float size = begin == end ? _baseStyle.size : 0;
  for (std::size_t i = begin; i < end; ++i) size = std::max(size, _text.styles[i].size);
  while (end > begin && IsBlank(_text.characters[end - 1])) --end;
  Line line{.begin = begin, .end = end, .ascent = _ascent * size, .descent = _descent * size};
  for (std::size_t i = begin; i < end; ++i) line.width += _cells[i].advance;
  return line;
}

/// The origins count down from the top of the first line.
std::vector<TextLayout::Line> TextLayout::BreakLines(float width, const TextFormat& format) const {
  if (format.horizontalOverflow == HorizontalOverflow::Overflow) width = kUnlimited;
  std::vector<Line> lines;
  float top = 0;
  for (std::size_t begin = 0;;) {
    const std::size_t end = LineEnd(begin, width);
    Line& line = lines.emplace_back(MakeLine(begin, end));
    line.origin.y = top - line.ascent;
    // With ascent 16, descent 4 and spacing 1.5, two baselines lie at -16 and -46.
    // `PreferredHeight` then gives 4 + 46 = 50, as no spacing follows the last line.
    top -= (line.ascent + line.descent) * format.lineSpacing;
    const bool endsWithLineFeed = end > begin && _text.characters[end - 1] == U'\n';
    // A line feed at the very end opens one more, empty line. Empty text gives one line too, so
    // callers may rely on `back()`.
    if (end == _cells.size() && !endsWithLineFeed) return lines;
    begin = end;
  }
}

float TextLayout::PreferredWidth() const {
  float width = 0;
  for (const Line& line : BreakLines(kUnlimited, {})) width = std::max(width, line.width);
  return width;
}

float TextLayout::PreferredHeight(float width, const TextFormat& format) const {
  const Line last = BreakLines(width, format).back();
  return last.descent - last.origin.y;
}

// Takes characters off the end until the ellipsis fits and follows no blank: of ten advances of 10
// in a width of 50, an ellipsis of 10 leaves four. Its width is worked out at each step, because
// it takes the size of the character before it. One character stays even if that is too wide.
void TextLayout::Shorten(Line& line, float width) const {
  if (line.begin == line.end) return;
  const auto ellipsisWidth = [&] { return _ellipsis.advance * _text.styles[line.end - 1].size; };
  while (line.end > line.begin + 1 &&
         (line.width + ellipsisWidth() > width + kTolerance || IsBlank(_text.characters[line.end - 1]))) {
    line.width -= _cells[--line.end].advance;
  }
  line.width += ellipsisWidth();
  line.hasEllipsis = true;
}

std::vector<TextLayout::Line> TextLayout::PlaceLines(const Rect& box, const TextFormat& format) const {
  std::vector<Line> lines = BreakLines(box.width, format);
  const auto height = [&] { return lines.back().descent - lines.back().origin.y; };
  bool isCut = false;
  while (format.verticalOverflow != VerticalOverflow::Overflow && lines.size() > 1 &&
         height() > box.height + kTolerance) {
    // Losing a line of mere blanks does not count as a cut and brings no ellipsis.
    isCut |= lines.back().end > lines.back().begin;
    lines.pop_back();
  }
  const float top = box.y + box.height - (box.height - height()) * VerticalShare(format.alignment);
  for (Line& line : lines) {
    const bool goesOn = line.width > box.width + kTolerance || (isCut && &line == &lines.back());
    // Shortening changes the width, so it has to precede the alignment.
    if (goesOn && format.verticalOverflow == VerticalOverflow::Ellipsis) Shorten(line, box.width);
    line.origin = {box.x + (box.width - line.width) * HorizontalShare(format.alignment), top + line.origin.y};
  }
  return lines;
}

void TextLayout::AppendGlyphs(const Line& line, float left, float right, std::vector<PlacedGlyph>& placed) const {
  const auto firstFrom = [&](std::size_t character) {
    return std::partition_point(_glyphs.begin(), _glyphs.end(), [&](auto& g) { return g.character < character; });
  };
  std::vector<Glyph> glyphs(firstFrom(line.begin), firstFrom(line.end));
  std::sort(glyphs.begin(), glyphs.end(), [](auto& a, auto& b) { return a.visualOrder < b.visualOrder; });
  Vector2 pen = line.origin;
  for (const Glyph& glyph : glyphs) {
    const CharacterStyle& style = _text.styles[glyph.character];
    if (!IsBlank(_text.characters[glyph.character]) && pen.x >= left && pen.x <= right) {
      placed.push_back({glyph.font, glyph.index, pen + glyph.offset * style.size, &style});
    }
    // The pen moves over skipped glyphs too, so the others keep their places.
    pen.x += glyph.advance * style.size;
  }
  if (line.hasEllipsis) placed.push_back({_ellipsis.font, _ellipsis.index, pen, &_text.styles[line.end - 1]});
}

std::vector<PlacedGlyph> TextLayout::Arrange(const Rect& box, const TextFormat& format, const Rect& view,
                                             bool* isCut) const {
  std::vector<PlacedGlyph> placed;
  bool isAllNear = true;
  for (const Line& line : PlaceLines(box, format)) {
    // A glyph's ink may reach past its advance and its line, though hardly by more than the line's height.
    const float reach = line.ascent + line.descent;
    const bool isNear = line.origin.y - line.descent - reach <= view.yMax() &&
                        line.origin.y + line.ascent + reach >= view.y && line.origin.x - reach <= view.xMax() &&
                        line.origin.x + line.width + reach >= view.x;
    // Stricter than the choice of glyphs: a line from 10 to 60 with a reach of 20, in a view from
    // 0 to 100, is placed whole but still sets `isCut`.
    isAllNear =
        isAllNear && isNear && line.origin.x - reach >= view.x && line.origin.x + line.width + reach <= view.xMax();
    if (isNear) AppendGlyphs(line, view.x - reach, view.xMax() + reach, placed);
  }
  if (isCut) *isCut = !isAllNear;
  return placed;
}

Rect TextLayout::CaretRect(std::size_t character, const Rect& box, const TextFormat& format) const {
  const std::vector<Line> lines = PlaceLines(box, format);
  // A character that begins a line belongs to that line, not to the end of the one before. The
  // first line begins at 0, so the search finds one.
  const Line& line = *std::find_if(lines.rbegin(), lines.rend(), [&](auto& line) { return line.begin <= character; });
  float x = line.origin.x;
  for (std::size_t i = line.begin; i < std::min(character, _cells.size()); ++i) x += _cells[i].advance;
  return {x, line.origin.y - line.descent, 0, line.ascent + line.descent};
}

}  // namespace vostrel
