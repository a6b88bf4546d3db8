/*
 * Pins down how the text of a table cell turns into numbers, truth values, vectors, lists and
 * dictionaries. The converters are lenient with odd bytes, which they skip or read as digits, but
 * raise on a missing underscore, a repeated key or a number too large. While a Saturating object
 * is alive, such a number reads as the nearest value that fits and leaves a note, which
 * TakeOverflow returns and clears.
 */
#include <cstdio>
#include <functional>

#include <gmock/gmock.h>

#include "config/new_byte_converter.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "support/printers.h"

namespace vostrel {
namespace {

using Cell = NewByteConverter;
using Ints = std::vector<int>;
using testing::ElementsAre;
using testing::Pair;
using testing::StrEq;
using testing::ThrowsMessage;

// The identity wrapper keeps the list out of deduction, so T comes from the converter alone and
// the braced values convert to it.
template <class T>
void ExpectCells(T (*convert)(std::string_view),
                 std::initializer_list<std::pair<const char*, std::type_identity_t<T>>> cases) {
  for (const auto& [cell, value] : cases) EXPECT_EQ(convert(cell), value) << '"' << cell << '"';
}

// A byte counts as the digit in its low four bits if they are 0 to 9: a blank (0x20) is 0, A
// (0x41) is 1 and P (0x50) is 0. Point, plus and carriage return give 11 to 14 and are skipped. In
// signed types a minus starts the number over, so 1-2 is -2; in unsigned ones it is skipped too.
TEST(CellSyntax, IntegersTakeEveryByteWhoseLowBitsAreADigit) {
  ExpectCells(Cell::ToInt32, {{"123", 123},
                              {"-45", -45},
                              {"1-2", -2},
                              {"-1-2", -2},
                              {"1.5", 15},
                              {"+5", 5},
                              {"", 0},
                              {"7 ", 70},
                              {" 7", 7},
                              {"7\r", 7},
                              {"AP", 10}});
  ExpectCells(Cell::ToInt64, {{"-9223372036854775808", INT64_MIN}});
  ExpectCells(Cell::ToUInt32, {{"-5", 5}, {"1-2", 12}});
}

TEST(CellSyntax, ANumberTooLargeForItsTypeRaisesOrReadsAsTheNearestThatFits) {
  struct Case {
    std::function<std::string()> read;
    std::string cell;
    std::string value;
    bool isNoted;
  };
  const auto as = [](auto convert) {
    return [convert](std::string_view cell) {
      // The closure owns a copy of the cell, since it runs after the string behind the view may be
      // gone.
      return [convert, cell = std::string(cell)] { return Format("{0}", convert(cell)); };
    };
  };
  const auto int32 = as(Cell::ToInt32);
  const auto int64 = as(Cell::ToInt64);
  const auto int16 = as(Cell::ToInt16);
  const auto uint16 = as(Cell::ToUInt16);
  const auto uint64 = as(Cell::ToUInt64);
  const auto real = as([](std::string_view cell) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", Cell::ToDouble(cell));
    return std::string(text);
  });
  const auto ints = as([](std::string_view cell) {
    std::string text;
    for (const int value : Cell::To<Ints>(cell)) text += Format("{0};", value);
    return text;
  });
  const auto pair = as([](std::string_view cell) {
    const IntPair value = Cell::ToIntPair(cell);
    return Format("{0}_{1}", value.arg0, value.arg1);
  });
  const std::string huge = "1" + std::string(308, '0');
  // The resulting number is judged, not the text: leading zeros are free, a minus discards an
  // overflow before it, and a trailing blank multiplies by ten. A decimal's whole part is limited
  // to 64 unsigned bits, so 10^308 is too large although a double could hold it.
  const Case cases[] = {
      // The largest and smallest that fit, written as the rules allow.
      {int32("2147483647"), "2147483647", "2147483647", false},
      {int32("-2147483648"), "-2147483648", "-2147483648", false},
      {int32("+2147483647"), "+2147483647", "2147483647", false},
      {int32("   2147483647"), "   2147483647", "2147483647", false},
      {int32("2,147,483,647"), "2,147,483,647", "2147483647", false},
      {int32("0000000000000000000000002147483647"), "zeros first", "2147483647", false},
      {int32("99999999999999999999-5"), "digits before the last minus", "-5", false},
      {int32("1e9"), "1e9", "159", false},
      {int32("-0"), "-0", "0", false},
      {int64("9223372036854775807"), "9223372036854775807", "9223372036854775807", false},
      {int64("-9223372036854775808"), "-9223372036854775808", "-9223372036854775808", false},
      {int16("-32768"), "-32768", "-32768", false},
      {uint64("18446744073709551615"), "18446744073709551615", "18446744073709551615", false},
      {real("-18446744073709551615.5"), "-18446744073709551615.5", "-1.8446744073709552e+19", false},
      {real("9223372036854775808"), "9223372036854775808", "9.2233720368547758e+18", false},
      {real("0." + std::string(400, '0') + "1"), "a long fraction", "0", false},
      // One past them, and far past.
      {int32("2147483648"), "2147483648", "2147483647", true},
      {int32("-2147483649"), "-2147483649", "-2147483648", true},
      {int32("2147483647 "), "2147483647 (a blank is a 0)", "2147483647", true},
      {int32("4294967297"), "4294967297", "2147483647", true},
      {int32(huge), "1 and 308 zeros", "2147483647", true},
      {int32("-" + huge), "-1 and 308 zeros", "-2147483648", true},
      {int64("9223372036854775808"), "9223372036854775808", "9223372036854775807", true},
      {int64("18446744073709551617"), "18446744073709551617", "9223372036854775807", true},
      {int16("65535"), "65535", "32767", true},
      {uint16("65537"), "65537", "65535", true},
      {uint64("18446744073709551616"), "18446744073709551616", "18446744073709551615", true},
      {real(huge), "1 and 308 zeros, in a float", "1.8446744073709552e+19", true},
      {real("-" + huge + ".5"), "-1 and 308 zeros .5", "-1.8446744073709552e+19", true},
      // Its neighbours in a list or a pair read as they did.
      {ints("1,99999999999,-3"), "1,99999999999,-3", "1;2147483647;-3;", true},
      {ints("1,2147483647,-3"), "1,2147483647,-3", "1;2147483647;-3;", false},
      {pair("3_-4294967296"), "3_-4294967296", "3_-2147483648", true},
  };
  for (const auto& [read, cell, value, isNoted] : cases) {
    // No Saturating object is alive here, as the one below ends with each pass of the loop.
    if (isNoted) {
      EXPECT_THROW(read(), NumberOverflow) << cell;
    } else {
      EXPECT_EQ(read(), value) << cell;
    }
    const Cell::Saturating saturating;
    EXPECT_EQ(read(), value) << cell;
    // A value exactly at the limit and one cut back to it look alike; the note tells them apart.
    EXPECT_EQ(!Cell::TakeOverflow().empty(), isNoted) << cell;
  }
  EXPECT_THAT([&] { Cell::ToInt32(huge); },
              ThrowsMessage<NumberOverflow>("the number does not fit int, which holds -2147483648 to 2147483647"));
  EXPECT_THAT([&] { Cell::ToSingle(huge); },
              ThrowsMessage<NumberOverflow>(
                  "the number does not fit: a decimal's whole part holds at most 18446744073709551615"));
  // Of two overflows in a row the first note is kept, and taking it leaves nothing behind.
  const Cell::Saturating saturating;
  Cell::ToInt32(huge);
  Cell::ToSingle(huge);
  EXPECT_EQ(Cell::TakeOverflow(), "the number does not fit int, which holds -2147483648 to 2147483647");
  EXPECT_EQ(Cell::TakeOverflow(), "");
}

// A minus counts only as the first byte, and also when the whole part is empty, as in -.5. Further
// points are skipped, so 1.2.3 reads as 1.23, while the e of 1e2 (0x65) counts as a 5.
TEST(CellSyntax, DecimalsSplitAtTheFirstPoint) {
  ExpectCells(Cell::ToSingle, {{"2.25", 2.25f},
                               {"-1.5", -1.5f},
                               {".5", 0.5f},
                               {"-.5", -0.5f},
                               {"3", 3},
                               {"-3", -3},
                               {"1.2.3", 1.23f},
                               {"1-2.5", 12.5f},
                               {"1e2", 152},
                               {"", 0}});
  // The weights are products of 0.1, so this is not the double nearest to 0.3.
  EXPECT_EQ(Cell::ToDouble("0.3"), 3 * 0.1);
}

// TRUE and EURT share the sum 84 + 82 + 85 + 69 = 320, so the order of the bytes does not matter.
// Lower-case true sums to 448 and is false, and a 1 counts only as the whole cell.
TEST(CellSyntax, TruthIsAOneOrAByteSum) {
  ExpectCells(Cell::ToBoolean, {{"1", true},
                                {"TRUE", true},
                                {"EURT", true},
                                {"xxxx", true},
                                {"0", false},
                                {"FALSE", false},
                                {"true", false},
                                {"1\r", false},
                                {"", false}});
}

TEST(CellSyntax, VectorsAndPairsNeedTheirUnderscores) {
  // The last component takes the rest of the cell: in 1_2_3_4 that is 3_4, whose underscore is
  // skipped, giving 34.
  ExpectCells(Cell::ToVector3, {{"1_2.5_-3", {1, 2.5f, -3}}, {"__", {}}, {"", {}}, {"1_2_3_4", {1, 2, 34}}});
  ExpectCells(Cell::ToVector2, {{"_4", {0, 4}}, {"", {}}});
  ExpectCells(Cell::ToIntPair, {{"3_-4", {3, -4}}, {"", {}}});
  EXPECT_THAT([] { Cell::ToVector3("1_2"); }, ThrowsMessage<DataError>(StrEq("ToVector3 param error.not find '_'")));
  EXPECT_THAT([] { Cell::ToVector2("1"); }, ThrowsMessage<DataError>(StrEq("ToVector2 param error.not find '_'")));
  EXPECT_THROW(Cell::ToIntPair("1"), DataError);
}

TEST(CellSyntax, ListsSplitAtCommasOutsideBrackets) {
  // An empty place before a comma reads as 0, but a trailing comma adds no element. After a
  // closing bracket without a partner no comma lies outside brackets, and nothing is returned.
  ExpectCells(Cell::ToList<int>, {{"1,,2", {1, 0, 2}}, {"1,2,", {1, 2}}, {",", {0}}, {"", {}}, {"1],2", {}}});
  // 0xC3 leads a two-byte UTF-8 character, so the next byte belongs to it even if it is a comma.
  ExpectCells(Cell::ToList<std::string>, {{"甲,{a,b}", {"甲", "{a,b}"}}, {"\xC3,a,b", {"\xC3,a", "b"}}});
  // Each inner list loses its first and last byte, whatever they are: 1234 reads as 23, and 7 as
  // an empty list. One left open at the end is dropped.
  ExpectCells(Cell::ToList<Ints>,
              {{"[1,2],[3],[]", {{1, 2}, {3}, {}}}, {"[1,2],[3", {{1, 2}}}, {"[1],,7,1234", {{1}, {}, {}, {23}}}});
}

TEST(CellSyntax, DictionariesKeepTheirOrderAndRefuseARepeatedKey) {
  using Texts = CellDict<std::string, std::string>;
  // An entry without a colon is skipped, and the first colon splits, so the value x:y keeps its
  // own.
  EXPECT_THAT(Cell::To<Texts>("b:1,junk,a:x:y,:").entries, ElementsAre(Pair("b", "1"), Pair("a", "x:y"), Pair("", "")));
  EXPECT_THAT((Cell::ToDict<int, Ints>("3:[1,2],4:").entries), ElementsAre(Pair(3, Ints{1, 2}), Pair(4, Ints{})));
  EXPECT_THROW(Cell::To<Texts>("a:1,a:2"), DataError);
  // Keys are compared after conversion: 1 and 01 are the same integer.
  EXPECT_THROW((Cell::ToDict<int, int>("1:1,01:2")), DataError);

  // This is more than the 65535 bytes that a 16-bit length can count.
  const std::string longText(70000, 'x');
  EXPECT_THAT(Cell::To<Texts>("a:" + longText + ",b:2").entries, ElementsAre(Pair("a", longText), Pair("b", "2")));
}

TEST(CellSyntax, OffsetFormsWalkABuffer) {
  // The literal is split because a hex escape takes in all hex digits that follow, so the 1 would
  // become part of it.
  const std::string_view bytes =
      "-12\xFF\xFE"
      "1,2";
  size_t at = 0;
  EXPECT_EQ(Cell::ToOffset<int>(bytes, at, 3), -12);
  // The high byte comes first: 0xFFFE is -2. The offset moves from 3 to 5 here and then to 8, the
  // end, where the last read fails.
  EXPECT_EQ(Cell::BytesToShort(bytes, at), -2);
  EXPECT_THAT(Cell::ToOffset<Ints>(bytes, at, 3), ElementsAre(1, 2));
  EXPECT_THROW(Cell::BytesToShort(bytes, at), std::out_of_range);
}

}  // namespace
}  // namespace vostrel
