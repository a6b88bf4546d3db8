/*
 * Checks the engine's text helpers: placeholder formatting, names taken from types and enums,
 * saturating conversion to integers, UTF-8 coding and JSON reading. The tests share no state, and
 * the larger ones run a table of inputs through one call. The JSON tests compare the wording of
 * errors, so a reworded message has to be changed here too.
 */
#include <cmath>
#include <limits>
#include <optional>

#include <gmock/gmock.h>

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/numbers.h"
#include "engine/base/utf8.h"

namespace vostrel {
namespace {

// Calm follows -1 and so is 0. The negative value and the gap up to 40 make the name lookup cope
// with values that are not consecutive.
enum class Mood { Unknown = -1, Calm, Angry2 = 40 };

TEST(Format, FillsPlaceholders) {
  // A width pads to the left and a negative one to the right, counting characters rather than
  // bytes: 英 gets two spaces to fill 3. Halves round away from zero on the decimal digits, so
  // 2.675 gives 2.68 although the nearest double lies just below it, and -0.04 loses its sign once
  // it rounds to zero.
  const std::pair<std::string, std::string_view> cases[] = {
      {Format("{1}{0}{{{0}}}", "a", std::string("b")), "ba{a}"},
      {Format("[{0,5}][{1,-3}]", 42, "英"), "[   42][英  ]"},
      {Format("{0:d2}:{1:D2}:{2:D3}", 5, 123, -7), "05:123:-007"},
      {Format("{0:F1} {1:F2} {2:F0} {3:F1} {4:F1}", 0.25f, 2.675, 99.5, -0.04, 3), "0.3 2.68 100 0.0 3.0"},
      {Format("{0:0.0} {1:00} {2:0.##} {3:#,0} {4:0%}", 1.96f, 7, 1.5, 1234567, 0.126), "2.0 07 1.5 1,234,567 13%"},
      {Format("{0:X} {1:x4} {2:N0}", -1, 255, 1000), "FFFFFFFF 00ff 1,000"},
      {Format("{0} {1} {2} {3} {4}", 0.1f, 100.0, 1e21, 0.00001, 0.0), "0.1 100 1E+21 1E-05 0"},
      {Format("{0} {1} {2}", true, false, std::nan("")), "True False NaN"},
      {Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
      {Format("{0} {1} {2} {1:D}", Mood::Unknown, Mood::Angry2, Mood{3}), "Unknown Angry2 3 40"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(Format, RefusesWhatDoesNotMatch) {
  // The one argument is the double 1.5, so {1} has nothing to refer to and D2, which wants an
  // integer, has to fail as well.
  for (const char* format : {"{1}", "{", "}", "{}", "{a}", "{-1}", "{0,x}", "{0,9999999}", "{0:D2}", "{0:F100}"}) {
    EXPECT_THROW(Format(format, 1.5), FormatError) << format;
  }
}

TEST(Names, ComeFromTheCompiler) {
  EXPECT_EQ(TypeName<JsonView>(), "JsonView");
  EXPECT_EQ(TypeName<std::vector<Mood>>(), "vector");
  EXPECT_EQ(EnumEntries<Mood>().size(), 3);
  EXPECT_EQ(EnumFromName<Mood>("Calm"), Mood::Calm);
  EXPECT_EQ(EnumFromName<Mood>("calm"), std::nullopt);
}

TEST(SaturatingInt, StopsAtTheEnds) {
  // The fraction is cut towards zero, so -2.9 gives -2 and not -3.
  EXPECT_EQ(SaturatingInt(-2.9), -2);
  EXPECT_EQ(SaturatingInt(3e9), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SaturatingInt<int64_t>(-1e300), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(SaturatingInt(std::nan("")), 0);
}

TEST(Utf8, RoundTripsAndReplacesBadBytes) {
  EXPECT_EQ(DecodeUtf8("aé英😀"), U"aé英😀");
  EXPECT_EQ(EncodeUtf8(U"aé英😀"), "aé英😀");
  // Each bad byte gets its own replacement: two for the overlong pair C0 80, then two for a
  // three-byte sequence that ends after its second byte.
  EXPECT_EQ(DecodeUtf8("\xC0\x80z\xE8\x8B"), U"\uFFFD\uFFFDz\uFFFD\uFFFD");
}

TEST(Json, ErrorsNameThePlace) {
  const JsonDocument document(R"({"a": [1, {"b": 2.5}]})");
  const JsonView inner = document.root()["a"].Items()[1];
  using testing::ThrowsMessage;
  EXPECT_THAT([&] { inner["b"].AsInt(); }, ThrowsMessage<DataError>("a[1].b: expected a whole number"));
  EXPECT_THAT([&] { inner["c"].AsString(); }, ThrowsMessage<DataError>("a[1].c: missing; expected a text"));
  EXPECT_THROW(JsonDocument("{"), DataError);
  // The brackets match, so it is the depth of nesting that must be refused before recursion can
  // exhaust the stack.
  EXPECT_THROW(JsonDocument(std::string(50'000, '[') + std::string(50'000, ']')), DataError);
}

TEST(Json, EndsWhereItsValueEnds) {
  using namespace std::string_literals;
  const std::string nul = ": a NUL byte, which JSON holds only as \\u0000 in a text";
  // The s suffix keeps the bytes after a NUL; a plain literal would be cut at the first one and
  // the case would test nothing.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"{\"a\": 1}\0"s, "parse error at line 1, column 9" + nul},
      {"{\"a\": 1}\0{\"b\": 2}"s, "parse error at line 1, column 9" + nul},
      {"123\0"s, "parse error at line 1, column 4" + nul},
      {"[1,\n 2]\n\0x"s, "parse error at line 3, column 1" + nul},
      {"// a note\0\n{}"s, "parse error at line 1, column 10" + nul},
      {"\"a\0b\""s, "control character U+0000 (NUL) must be escaped"},
      {"{\"a\": 1} x", "expected end of input"},
      {"[1]]", "expected end of input"},
      {" \t\r\n{\"a\": 1} \t\r\n", std::nullopt},
      {"{\"a\": 1} // a note\n/* and another */", std::nullopt},
      {R"({"a": "\u0000"})", std::nullopt},
  };
  for (const auto& [text, error] : cases) {
    if (error) {
      // Braces matter here: JsonDocument(text); as a statement would declare a variable named text
      // instead of parsing.
      EXPECT_THAT([&] { JsonDocument{text}; }, testing::ThrowsMessage<DataError>(testing::HasSubstr(*error))) << text;
    } else {
      EXPECT_NO_THROW(JsonDocument{text}) << text;
    }
  }
}

TEST(Json, ErrorsNameAKeyWholeWhateverItHolds) {
  using namespace std::string_literals;
  // In a raw string the escapes reach the parser as written, so the parsed keys hold a real NUL
  // and a real control character.
  const JsonDocument document(R"({"foo\u0000bar": {"x\u001fy": "z"}})");
  const JsonView outer = document.root()["foo\0bar"s];
  ASSERT_TRUE(outer);
  using testing::ThrowsMessage;
  EXPECT_THAT([&] { outer["x\x1fy"].AsInt(); }, ThrowsMessage<DataError>("foo\\u0000bar.x\\u001fy: expected a number"));
  EXPECT_THAT([&] { outer["\0"s].AsInt(); },
              ThrowsMessage<DataError>("foo\\u0000bar.\\u0000: missing; expected a number"));
  EXPECT_EQ(PrintableKey("\n\x7F英"), "\\u000a\x7F英");
}

}  // namespace
}  // namespace vostrel
