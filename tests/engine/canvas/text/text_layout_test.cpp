/*
 * Follows text from markup to placed glyphs: ParseRichText yields characters with a style for
 * each, TextLayout wraps, orders and aligns them in a box, and GlyphCache supplies their images
 * from pages. Most layout tests go through Lines, which turns the glyphs back into strings, top
 * line first. Box sizes are derived from the font's own measurements or from kSize, the width of a
 * Chinese character, to say exactly how much fits.
 */
#include "engine/canvas/text/text_layout.h"

#include <map>
#include <random>

#include <gmock/gmock.h>

#include "engine/assets/builtin.h"
#include "engine/assets/texture.h"
#include "engine/base/json.h"
#include "engine/base/utf8.h"
#include "engine/canvas/text/glyph_cache.h"
#include "engine/canvas/text/text_settings.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

constexpr float kSize = 20;

Font& TheFont() { return *Builtin::Load<Font>(TextSettings::kBuiltinFontPath); }

TextLayout Layout(std::string_view text, std::vector<float> spriteAspects = {}) {
  Font* font = &TheFont();
  return {ParseRichText(text, kSize), kSize, {&font, 1}, spriteAspects};
}

float WidthOf(std::string_view text) { return Layout(text).PreferredWidth(); }

/// What each line shows, without its spaces, read back from the glyphs.
std::vector<std::string> Lines(std::string_view text, Vector2 box, const TextFormat& format = {}) {
  Font* font = &TheFont();
  std::map<unsigned, char32_t> characters;
  // Glyphs carry an index and no character, so this is the way back. The ellipsis is added because
  // the layout may insert it without its being in the text. It works for text whose characters map
  // one to one to glyphs; a ligature would make at() below throw.
  for (const char32_t c : DecodeUtf8(text) + U'…') characters[Font::GlyphFor(c, {&font, 1}).index] = c;
  std::map<float, std::u32string> byDepth;
  for (const PlacedGlyph& glyph : Layout(text).Arrange({0, 0, box.x, box.y}, format)) {
    // Negated, as y grows upwards and the map sorts ascending. A line without glyphs, such as an
    // empty one, gets no entry.
    byDepth[-glyph.origin.y] += characters.at(glyph.index);
  }
  std::vector<std::string> lines;
  for (const auto& [depth, line] : byDepth) lines.push_back(EncodeUtf8(line));
  return lines;
}

TEST(RichText, TagsNestAndLeaveTheText) {
  const StyledText text =
      ParseRichText("a<color=#f00>b<size=150%><color=\"blue\">好</color>c</size></color><sprite=7>", 20);
  // The sprite stands in the text as one U+FFFC, which keeps characters and styles parallel.
  ASSERT_EQ(text.characters, U"ab好c\uFFFC");
  const Color red{1, 0, 0, 1};
  EXPECT_EQ(text.styles[0].color, std::nullopt);
  EXPECT_EQ(text.styles[1].color, red);
  EXPECT_EQ(text.styles[2].color, (Color{0, 0, 1, 1}));
  // Closing the blue tag returns to the enclosing red, not to no colour, and the size stays at
  // 150% of 20 = 30 until its own tag closes.
  EXPECT_EQ(text.styles[3].color, red);
  EXPECT_EQ(text.styles[3].size, 30);
  EXPECT_EQ(text.styles[4].size, 20);
  EXPECT_EQ(text.styles[4].spriteId, 7);
  // A signed size is relative to the base: 20 - 4 = 16.
  EXPECT_EQ(ParseRichText("<size=-4>a", 20).styles[0].size, 16);
}

TEST(RichText, WhatIsNoTagStaysAsItStands) {
  // Closing tags with nothing open, malformed values, sizes out of range and tags without an end
  // come out as literal text, character for character.
  for (const char* text : {"1 < 2 > 0", "<", "<>", "a</color>", "<color=#12>", "<color=plaid>", "<size=0>",
                           "<size=nan>", "<size=1e9>", "<sprite=x>", "<color=red", "<<"}) {
    EXPECT_EQ(EncodeUtf8(ParseRichText(text, 20).characters), text);
  }
  // The first "<" is literal and does not keep the second from opening a tag.
  EXPECT_EQ(ParseRichText("<<color=red>a", 20).characters, U"<a");
}

TEST(RichText, ALimitKeepsTheFirstCharactersWithTheirStyles) {
  struct Case {
    const char* text;
    std::size_t limit;
    std::u32string kept;
  };
  // Tags cost nothing, while a sprite counts as one character. In the last row the limit is
  // reached before the broken bytes at the end, so they leave no trace.
  for (const auto& [text, limit, kept] : {
           Case{"abcdef", 3, U"abc"},
           Case{"国王英雄", 2, U"国王"},
           Case{"<color=red>ab</color><size=30>cd</size>", 3, U"abc"},
           Case{"a<sprite=1><sprite=2>", 2, U"a\uFFFC"},
           Case{"ab<sprite=1>", 2, U"ab"},
           Case{"ab", 5, U"ab"},
           Case{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F", 2, U"\U0001F600\U0001F600"},
       }) {
    const StyledText parsed = ParseRichText(text, 20, limit);
    EXPECT_EQ(parsed.characters, kept) << text;
    EXPECT_EQ(parsed.styles.size(), kept.size()) << text;
    // Plain text has no tags, so there the letters of a tag use up the limit like others.
    EXPECT_EQ(PlainStyledText(text, 20, limit).characters, DecodeUtf8(text).substr(0, limit)) << text;
  }
  const StyledText styled = ParseRichText("<color=red>ab</color><size=30>cd</size>", 20, 3);
  EXPECT_EQ(styled.styles[1].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(styled.styles[2].size, 30);
}

TEST(TextLayout, EnglishWrapsBetweenWordsAndInsideOnlyOneThatIsTooLong) {
  // The box has room for "th" but not for "three", so the whole word moves down. The empty line
  // after it holds no glyphs and is missing from the result.
  EXPECT_THAT(Lines("one two three\n\nten", {WidthOf("one two th"), 500}), ElementsAre("onetwo", "three", "ten"));
  EXPECT_THAT(Lines("mmmmm", {WidthOf("mm"), 500}), ElementsAre("mm", "mm", "m"));
  // Even without width a line takes one character; otherwise wrapping could not advance.
  EXPECT_THAT(Lines("ab", {0, 500}), ElementsAre("a", "b"));
  EXPECT_THAT(Lines("one two", {1, 500}, {.horizontalOverflow = HorizontalOverflow::Overflow}), ElementsAre("onetwo"));
}

TEST(TextLayout, ChineseWrapsAnywhereButNextToItsPunctuation) {
  EXPECT_THAT(Lines("一二三四五", {3 * kSize, 500}), ElementsAre("一二三", "四五"));
  // Three characters would fit, but the comma may not start a line, so 三 goes down with it.
  EXPECT_THAT(Lines("一二三，四", {3 * kSize, 500}), ElementsAre("一二", "三，四"));
  // The opening bracket would still fit on the first line but may not end it.
  EXPECT_THAT(Lines("一二（三）", {3 * kSize, 500}), ElementsAre("一二", "（三）"));
  EXPECT_THAT(Lines("一二Hero", {3 * kSize, 500}), ElementsAre("一二", "Hero"));
}

TEST(TextLayout, LinesWithoutRoomAreDroppedShownOrElided) {
  const Vector2 twoLines{3 * kSize, Layout("a\nb").PreferredHeight(100, {})};
  const auto lines = [](std::string_view text, Vector2 box, VerticalOverflow overflow) {
    return Lines(text, box, {.verticalOverflow = overflow});
  };
  EXPECT_THAT(lines("一二三四五六七", twoLines, VerticalOverflow::Truncate), ElementsAre("一二三", "四五六"));
  EXPECT_THAT(lines("一二三四五六七", twoLines, VerticalOverflow::Overflow), ElementsAre("一二三", "四五六", "七"));
  // 七 has no line left, and the ellipsis takes the place of 六 to stay within the width. In the
  // next case everything fits and no ellipsis appears.
  EXPECT_THAT(lines("一二三四五六七", twoLines, VerticalOverflow::Ellipsis), ElementsAre("一二三", "四五…"));
  EXPECT_THAT(lines("一二三四五六", twoLines, VerticalOverflow::Ellipsis), ElementsAre("一二三", "四五六"));
  // The first line is shown even in a box too low for it.
  EXPECT_THAT(lines("一二三四", {3 * kSize, 1}, VerticalOverflow::Truncate), ElementsAre("一二三"));
}

TEST(TextLayout, AlignmentSharesTheSpareRoom) {
  const TextLayout layout = Layout("一二 ");
  // The space at the end does not count for alignment: the spare width is 100 - 2 * 20 = 60, so
  // centring moves the text by 30.
  const Vector2 spare{100 - 2 * kSize, 80 - layout.PreferredHeight(100, {})};
  const auto origin = [&](TextAlignment alignment) {
    return layout.Arrange({-50, -40, 100, 80}, {alignment})[0].origin;
  };
  const Vector2 upperLeft = origin(TextAlignment::UpperLeft);
  // The box's top is at -40 + 80 = 40, and the first baseline lies one ascent below it.
  EXPECT_EQ(upperLeft, (Vector2{-50, 40 - TheFont().ascent() * kSize}));
  EXPECT_EQ(origin(TextAlignment::MiddleCenter) - upperLeft, (Vector2{spare.x / 2, -spare.y / 2}));
  EXPECT_EQ(origin(TextAlignment::LowerRight) - upperLeft, (Vector2{spare.x, -spare.y}));
}

TEST(TextLayout, PreferredSizesFollowKerningSizesSpritesAndSpacing) {
  const float line = Layout("").PreferredHeight(100, {});
  EXPECT_FLOAT_EQ(line, (TheFont().ascent() + TheFont().descent()) * kSize);
  EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 0.1f);
  EXPECT_FLOAT_EQ(WidthOf("一\n一<size=40>二</size>"), 60);
  // The second line takes the height of its largest character, 40, twice that of the first: 1 + 2
  // = 3 lines.
  EXPECT_FLOAT_EQ(Layout("一\n一<size=40>二</size>").PreferredHeight(100, {}), 3 * line);
  // The break at the end opens an empty second line. Spacing of 2 doubles that line's share but
  // not the first one's, again giving 3.
  EXPECT_FLOAT_EQ(Layout("a\n").PreferredHeight(100, {.lineSpacing = 2}), 3 * line);
  // The sprite with aspect 2 is twice as wide as it is high, and the one with aspect 0 adds no
  // width.
  EXPECT_FLOAT_EQ(Layout("一<sprite=1><sprite=2>", {2, 0}).PreferredWidth(),
                  kSize + 2 * TextLayout::kSpriteHeight * kSize);
}

TEST(TextLayout, RightToLeftRunsAreOrderedWithinEachLine) {
  const std::string text = "<size=10>א</size><size=11>ב</size> <size=12>ג</size><size=13>ד</size>";
  std::vector<float> sizes;
  const TextLayout layout = Layout(text);
  // Each letter has its own size, so the sizes tell the order of the glyphs. One unit less than
  // the full width forces a wrap at the space. Reordering before wrapping would put 13 and 12 on
  // the first line.
  for (const PlacedGlyph& glyph : layout.Arrange({0, 0, layout.PreferredWidth() - 1, 500}, {}))
    sizes.push_back(glyph.style->size);
  EXPECT_THAT(sizes, ElementsAre(11, 10, 13, 12));
}

TEST(TextLayout, AnyMixtureOfScriptsTagsAndBrokenBytesIsLaidOut) {
  // The null character needs an explicit length, since a string_view made from the bare literal
  // would end before it.
  const std::string_view pieces[] = {"a",  "fi",   " ", "\n",     "\r",         "\t",      {"\0", 1},
                                     "好", "，",   "ع", "\u0301", "\u200D",     "\u2029",  "\uFFFC",
                                     "😀", "\xE5", "<", ">",      "<size=900>", "</size>", "<sprite=1>"};
  // Seeded by default, so a failing round comes again on the next run.
  std::minstd_rand random;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (auto count = random() % 12; count > 0; --count) text += pieces[random() % std::size(pieces)];
    const TextLayout layout = Layout(text, {1});
    const Rect box{0, 0, static_cast<float>(random() % 80), static_cast<float>(random() % 80)};
    const TextFormat format{.verticalOverflow = static_cast<VerticalOverflow>(round % 3)};
    // The results are ignored: these calls just have to return for boxes down to zero size and
    // caret indices beyond the end.
    layout.Arrange(box, format);
    layout.CaretRect(random() % 20, box, format);
    // Text given its own preferred width must not wrap, so its height equals that with practically
    // unlimited width.
    ASSERT_EQ(layout.PreferredHeight(layout.PreferredWidth(), {}), layout.PreferredHeight(1e9f, {})) << text;
  }
}

TEST(Font, RefusesWhatIsNoFont) {
  EXPECT_THROW(Font(""), DataError);
  EXPECT_THROW(Font(Builtin::ReadBytes(TextSettings::kBuiltinFontPath)->substr(0, 100)), DataError);
}

TEST(GlyphCache, AFullPageStaysIntactForThoseWhoShowIt) {
  Font* font = &TheFont();
  GlyphCache cache(GlyphKind::Coverage);
  const auto get = [&](char32_t c) { return cache.Get(*font, Font::GlyphFor(c, {&font, 1}).index, 256); };
  const CachedGlyph first = get(U'国');
  EXPECT_EQ(get(U'国').uv, first.uv);
  // A space has nothing to draw and takes up no page.
  EXPECT_EQ(get(U' ').page, nullptr);

  char32_t next = U'鱼';
  // Runs through consecutive characters until one lands on a new page, which means the first is
  // full.
  while (get(next++).page == first.page) {
  }
  const std::uint32_t revision = first.page->revision();
  // The cache has let go of the full page and draws the glyph anew elsewhere. The old page is
  // unchanged and lives on through the reference in first alone, so whoever still shows it sees
  // the same picture.
  EXPECT_NE(get(U'国').page, first.page);
  EXPECT_EQ(first.page->revision(), revision);
  EXPECT_EQ(first.page.use_count(), 1);
}

}  // namespace
}  // namespace vostrel
