/*
 * Checks where text may be split: between which code points a new visible character starts, and
 * after which a line may end. Described turns the answers into a marked string, so that a table
 * row can show text and expected breaks side by side. The last test runs the same rules through
 * TextLayout and counts the glyphs on each line.
 */
#include "engine/canvas/text/text_breaks.h"

#include <map>

#include <gmock/gmock.h>

#include "engine/assets/builtin.h"
#include "engine/base/utf8.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/canvas/text/text_settings.h"

namespace vostrel {
namespace {

/// The text's clusters, with "|" where a line may break between them and "·" where it may not. A break inside a
/// cluster shows as "!".
std::string Described(std::u32string_view text, const std::vector<CharacterBreaks>& breaks) {
  std::string described;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A break belongs to the code point before the gap, a cluster start to the one after it, so
    // both neighbours are consulted.
    if (i > 0 && breaks[i].startsCluster) described += breaks[i - 1].allowsBreakAfter ? "|" : "·";
    if (i > 0 && !breaks[i].startsCluster && breaks[i - 1].allowsBreakAfter) described += "!";
    described += EncodeUtf8(text.substr(i, 1));
  }
  return described;
}

std::string Described(std::u32string_view text) { return Described(text, FindCharacterBreaks(text)); }

TEST(TextBreaks, FlagsEmojiSequencesMarksAndLineEndsAreWholeCharacters) {
  struct Case {
    std::u32string_view text;
    std::string_view described;
  };
  // Regional indicators pair up from the left, so a fifth one stands alone. A space normally
  // allows a break after it, but not when a combining mark joins it, as in the row with x and y.
  // Chinese commas and closing brackets may not start a line, nor opening brackets end one.
  for (const auto& [text, described] : {
           Case{U"🇫🇷 Pierre", "🇫🇷· |P·i·e·r·r·e"},
           Case{U"🇫🇷🇩🇪🇮", "🇫🇷|🇩🇪|🇮"},
           Case{U"a\uFFFF b", "a·\uFFFF· |b"},
           Case{U"\uFFFE\uFDD0\U0010FFFF\U0001FFFF", "\uFFFE·\uFDD0·\U0010FFFF·\U0001FFFF"},
           Case{U"👨‍👩‍👧 👍🏽!", "👨‍👩‍👧· |👍🏽·!"},
           Case{U"e\u0301\u0302 x \u0301y", "e\u0301\u0302· |x· \u0301·y"},
           Case{U"a\r\nb\rc", "a·\r\n|b·\r|c"},
           Case{U"\u1100\u1161\u11A8\u1100", "\u1100\u1161\u11A8|\u1100"},
           Case{U"一二，（三）", "一|二·，|（·三·）"},
       }) {
    EXPECT_EQ(Described(text), described) << described;
  }
}

TEST(TextBreaks, WhatIsNoCharacterIsOneAndNothingIsLeftUnanswered) {
  // Built from numbers because a literal cannot name surrogates or values above 0x10FFFF with
  // universal character names. Each still gets an entry, which keeps the result as long as the
  // text and its indices usable.
  const std::u32string text{U'a', char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}, U'b'};
  const std::vector<CharacterBreaks> breaks = FindCharacterBreaks(text);
  ASSERT_EQ(breaks.size(), text.size());
  for (const CharacterBreaks& each : breaks) EXPECT_TRUE(each.startsCluster);
  EXPECT_TRUE(FindCharacterBreaks(U"").empty());
}

TEST(TextBreaks, WithoutTheRulesEachCharacterStandsAloneAndLinesBreakAfterBlanks) {
  const std::u32string_view text = U"一二 🇫🇷\u3000x";
  // The plain fallback knows no clusters, so it takes the flag apart. It allows breaks after the
  // space and after the ideographic space U+3000.
  EXPECT_EQ(Described(text, BreaksAtSpaces(text)), "一·二· |🇫·🇷·\u3000|x");
}

TEST(TextBreaks, ALineNeverEndsInsideACharacterAsTheReaderSeesIt) {
  struct Case {
    std::string_view text;
    std::vector<int> glyphsOnEachLine;
  };
  Font* font = Builtin::Load<Font>(TextSettings::kBuiltinFontPath).get();
  for (const auto& [text, glyphsOnEachLine] : {
           Case{"🇫🇷🇩🇪🇮", {2, 2, 1}},
           Case{"👨‍👩‍👧👨‍👩‍👧", {5, 5}},
           Case{"e\u0301\u0302e\u0301\u0302", {2, 2}},
       }) {
    // In a box with no room, each line holds as little as it can.
    std::map<float, int> lines;
    // Lines are told apart by their baseline. Since y grows upwards, the negated value sorts the
    // topmost line first. A family gives five glyphs, three people and two joiners, while e with
    // two marks gives two glyphs for its three code points.
    for (const PlacedGlyph& glyph : TextLayout(ParseRichText(text, 20), 20, {&font, 1}).Arrange({0, 0, 0, 1000}, {})) {
      ++lines[-glyph.origin.y];
    }
    std::vector<int> counts;
    for (const auto& [depth, count] : lines) counts.push_back(count);
    EXPECT_EQ(counts, glyphsOnEachLine) << text;
  }
}

}  // namespace
}  // namespace vostrel
