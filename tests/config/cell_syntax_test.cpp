#include <gmock/gmock.h>

#include "config/new_byte_converter.h"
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

template <class T>
void ExpectCells(T (*convert)(std::string_view),
                 std::initializer_list<std::pair<const char*, std::type_identity_t<T>>> cases) {
  for (const auto& [cell, value] : cases) EXPECT_EQ(convert(cell), value) << '"' << cell << '"';
}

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
                              {"AP", 10},
                              {"4294967297", 1}});
  ExpectCells(Cell::ToInt64, {{"-9223372036854775808", INT64_MIN}, {"18446744073709551617", 1}});
  ExpectCells(Cell::ToInt16, {{"65535", -1}});
  ExpectCells(Cell::ToUInt16, {{"65537", 1}});
  ExpectCells(Cell::ToUInt32, {{"-5", 5}, {"1-2", 12}});
}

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
  ExpectCells(Cell::ToVector3, {{"1_2.5_-3", {1, 2.5f, -3}}, {"__", {}}, {"", {}}, {"1_2_3_4", {1, 2, 34}}});
  ExpectCells(Cell::ToVector2, {{"_4", {0, 4}}, {"", {}}});
  ExpectCells(Cell::ToIntPair, {{"3_-4", {3, -4}}, {"", {}}});
  EXPECT_THAT([] { Cell::ToVector3("1_2"); }, ThrowsMessage<DataError>(StrEq("ToVector3 param error.not find '_'")));
  EXPECT_THAT([] { Cell::ToVector2("1"); }, ThrowsMessage<DataError>(StrEq("ToVector2 param error.not find '_'")));
  EXPECT_THROW(Cell::ToIntPair("1"), DataError);
}

TEST(CellSyntax, ListsSplitAtCommasOutsideBrackets) {
  ExpectCells(Cell::ToList<int>, {{"1,,2", {1, 0, 2}}, {"1,2,", {1, 2}}, {",", {0}}, {"", {}}, {"1],2", {}}});
  ExpectCells(Cell::ToList<std::string>, {{"甲,{a,b}", {"甲", "{a,b}"}}, {"\xC3,a,b", {"\xC3,a", "b"}}});
  ExpectCells(Cell::ToList<Ints>,
              {{"[1,2],[3],[]", {{1, 2}, {3}, {}}}, {"[1,2],[3", {{1, 2}}}, {"[1],,7,1234", {{1}, {}, {}, {23}}}});
}

TEST(CellSyntax, DictionariesKeepTheirOrderAndRefuseARepeatedKey) {
  using Texts = CellDict<std::string, std::string>;
  EXPECT_THAT(Cell::To<Texts>("b:1,junk,a:x:y,:").entries, ElementsAre(Pair("b", "1"), Pair("a", "x:y"), Pair("", "")));
  EXPECT_THAT((Cell::ToDict<int, Ints>("3:[1,2],4:").entries), ElementsAre(Pair(3, Ints{1, 2}), Pair(4, Ints{})));
  EXPECT_THROW(Cell::To<Texts>("a:1,a:2"), DataError);
  EXPECT_THROW((Cell::ToDict<int, int>("1:1,01:2")), DataError);

  const std::string longText(70000, 'x');
  EXPECT_THAT(Cell::To<Texts>("a:" + longText + ",b:2").entries, ElementsAre(Pair("a", longText), Pair("b", "2")));
}

TEST(CellSyntax, OffsetFormsWalkABuffer) {
  const std::string_view bytes =
      "-12\xFF\xFE"
      "1,2";
  size_t at = 0;
  EXPECT_EQ(Cell::ToOffset<int>(bytes, at, 3), -12);
  EXPECT_EQ(Cell::BytesToShort(bytes, at), -2);
  EXPECT_THAT(Cell::ToOffset<Ints>(bytes, at, 3), ElementsAre(1, 2));
  EXPECT_THROW(Cell::BytesToShort(bytes, at), std::out_of_range);
}

}  // namespace
}  // namespace vostrel
