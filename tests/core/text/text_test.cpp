/*
 * Checks the text helpers and both INI parsers with short inputs whose results can be followed by
 * hand. The parser tests feed many odd lines in one text, then query keys and compare the captured
 * errors, so changing a line can alter several expectations. Hashing, identifiers, paths and list
 * removal are tested on their own.
 */
#include <set>

#include <gmock/gmock.h>

#include "core/entity/id_utility.h"
#include "core/settings/ini_parser.h"
#include "core/text/basic_ext.h"
#include "core/text/file_utility.h"
#include "core/text/string_utility.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

TEST(StringUtility, HashesUtf8AsLowerCaseMd5) {
  EXPECT_EQ(StringUtility::CalculateStringMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(StringUtility::CalculateStringMD5("Cfg/UI"), "61442915a1ba2d6bb1547cde12b34061");
  EXPECT_EQ(StringUtility::CalculateStringMD5("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
  EXPECT_EQ(StringUtility::CalculateStringSHA256("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string bytes(100'000, 'x');
  Sha256 pieces;
  // 7777 is 121 * 64 + 33, so the pieces end inside SHA-256's 64-byte blocks and the remainder has
  // to be carried over; the last piece is shorter.
  for (size_t at = 0; at < bytes.size(); at += 7777) pieces.Add(std::string_view(bytes).substr(at, 7777));
  EXPECT_EQ(pieces.Finish(), StringUtility::CalculateStringSHA256(bytes));
  EXPECT_EQ(Sha256().Finish(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(StringUtility, ConvertsAWholeTextOrGivesTheDefault) {
  // Surrounding blanks, a sign and a trailing carriage return are accepted. Anything left over, a
  // decimal comma, nan or a value too large for float gives the default of 1.
  const std::pair<const char*, float> cases[] = {{"2.5", 2.5f}, {" +2.5\r", 2.5f}, {"-.5e1", -5},
                                                 {"", 1},       {"2,5", 1},        {"2.5x", 1},
                                                 {"+-2", 1},    {"nan", 1},        {"1e99", 1}};
  for (auto [text, value] : cases) EXPECT_EQ(StringUtility::ToValue(text, 1.0f), value) << text;
  // Either separator splits, and empty pieces are kept: the seven are 1, x, empty, 3, 1.5,
  // 2147483648 and the empty end. Fractions and numbers above the int range fall back to -1.
  EXPECT_THAT(StringUtility::SplitArray<int>("1,x;,3,1.5,2147483648,", -1, ",;"),
              ElementsAre(1, -1, -1, 3, -1, -1, -1));
  EXPECT_TRUE(StringUtility::ToValue(" TRUE", false));
  EXPECT_FALSE(StringUtility::ToValue("1", false));
  // Empty text is a valid string, so here it wins over the default.
  EXPECT_EQ(StringUtility::ToValue<std::string>("", "default"), "");
}

TEST(IdUtility, RidsHoldTheTimeAndDoNotRepeatWithinAMillisecond) {
  // Expects the first number of the sequence, so nothing else in the same process may have asked
  // for one before.
  EXPECT_EQ(IdUtility::GetUniqueId(), 1);
  std::string pattern = ".*";
  // Builds a pattern that wants the three leading hexadecimal digits of the time in order, with
  // anything in between. Those digits change about every 50 days, so rounding to whole seconds
  // hardly matters.
  for (char digit : Format("{0:X}", std::time(nullptr) * 1000).substr(0, 3)) pattern += {digit, '.', '*'};
  std::set<std::string> rids;
  for (int i = 0; i < 200; ++i) {
    std::string rid = IdUtility::GetUniqueRid();
    EXPECT_THAT(rid, testing::MatchesRegex("[0-9A-UW-Z]{17}[0-9A-F]"));
    EXPECT_THAT(rid, testing::MatchesRegex(pattern));
    // 200 calls in a tight loop share milliseconds, so time alone could not keep them apart.
    EXPECT_TRUE(rids.insert(rid).second);
  }
}

TEST(FileUtility, JoinsWithOneSlash) {
  const std::array<const char*, 3> cases[] = {{"Config", "Cfg/Hero.txt", "Config/Cfg/Hero.txt"},
                                              {"a/", "/b", "a/b"},
                                              {"a", "/b", "a/b"},
                                              {"", "b", "/b"},
                                              {"a\\x", "y\\z", "a/x/y/z"},
                                              {"a/", "//b", "a//b"}};
  // One slash is dropped on either side of the joint, so a second one in //b survives, and an
  // empty first part still gives /b.
  for (auto [first, second, joined] : cases) EXPECT_EQ(FileUtility::Join(first, second), joined);
}

TEST(BasicExt, RemovalMovesTheLastElementIntoTheGap) {
  std::vector<std::string> list = {"a", "b", "a", "c"};
  EXPECT_FALSE(IBasicExt::RemoveAtOp(list, -1) || IBasicExt::RemoveAtOp(list, 4) || BasicExt::RemoveItem(list, "x"));
  // Removes the first match at index 0, and the last element c takes its place, leaving the second
  // a in the list.
  EXPECT_TRUE(BasicExt::RemoveItem(list, "a"));
  EXPECT_THAT(list, ElementsAre("c", "b", "a"));
  EXPECT_TRUE(IBasicExt::RemoveAtOp(list, 2));
  EXPECT_THAT(list, ElementsAre("c", "b"));
}

TEST(BasicExt, TextAndNumberHelpers) {
  // An empty prefix or suffix matches nothing here, unlike starts_with and ends_with of
  // std::string.
  EXPECT_FALSE(BasicExt::StartsWithOpt("a", "") || BasicExt::EndsWithOpt("a", ""));
  EXPECT_EQ(BasicExt::Join(",", std::vector{1, 2, 3}), "1,2,3");
  EXPECT_EQ(BasicExt::ToStringEx(std::vector<std::string>{"a", "b"}), "、a、b");
  // The low byte comes first. Reading back takes four bytes, so offset 1 in a four-byte array runs
  // out of range.
  EXPECT_THAT(BasicExt::Convert2Byte(0x01020304), ElementsAre(4, 3, 2, 1));
  EXPECT_EQ(BasicExt::Convert2Int(BasicExt::Convert2Byte(-2), 0), -2);
  EXPECT_THROW(BasicExt::Convert2Int(BasicExt::Convert2Byte(0), 1), std::out_of_range);
  EXPECT_EQ(BasicExt::CompareToReverse(2, 1), -1);
  // NaN is neither less nor greater, so the comparison falls through to 0.
  EXPECT_EQ(BasicExt::CompareToReverse(1.0f, std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(IniParser, TrimsLinesAndSkipsThoseThatFitNothing) {
  LogCapture log;
  INIParser ini;
  // A line needs three characters, counted as characters and not bytes: z= and 中= are skipped, ab=
  // is kept. Two equals signs disqualify y. The line path = [base] opens the section base, which
  // therefore receives k, and the second [A] continues the first, where x=5 replaces 1 and logs a
  // repeat.
  ini.Parse("T", "\n  // note\n[A]\r\n x = 1\r\ny=2=3\nz=\n中=\nab=\n// c = 4\npath = [base]\nk=v\n[A]\nx=5\n]w[=6");
  const std::pair<const char*, const char*> cases[] = {{"x", "5"}, {"y", "-"},    {"z", "-"},    {"中", "-"},
                                                       {"ab", ""}, {"// c", "-"}, {"path", "-"}, {"]w[", "6"}};
  for (auto [key, value] : cases) EXPECT_EQ(ini.GetString("A", key, "-"), value) << key;
  EXPECT_EQ(ini.GetString("base", "k", "-"), "v");
  ini.Parse("T", "");
  EXPECT_THAT(log.errors(),
              ElementsAre("[INIParser] [T] the ini file's format is error，lost [Section]'s information",
                          "[INIParser] [T] the Key[x] is appear repeat", "[INIParser] can not parse empty string"));
}

enum class Season { Spring, Summer, Autumn };

TEST(IniParser, ConvertsValuesAndEnumerators) {
  INIParser ini;
  ini.Parse("T", "[A]\nreal=1.5\nword=wide\nempty=\nname=Summer\nnumber=2\nlower=summer");
  EXPECT_EQ(ini.GetValue("A", "real", 9.0f), 1.5f);
  // Text that is no number gives 0, not the default; the default is for an empty value.
  EXPECT_EQ(ini.GetValue("A", "word", 9.0f), 0);
  EXPECT_EQ(ini.GetValue("A", "empty", 9.0f), 9);
  EXPECT_EQ(ini.GetEnum("A", "name", Season::Spring), Season::Summer);
  // Enumerators are found by exact name or by number, and 2 is the third one. The lower-case
  // spelling below throws instead of giving the default.
  EXPECT_EQ(ini.GetEnum("A", "number", Season::Spring), Season::Autumn);
  EXPECT_EQ(ini.GetEnum("B", "name", Season::Autumn), Season::Autumn);
  EXPECT_THROW(ini.GetEnum("A", "lower", Season::Spring), std::invalid_argument);
}

TEST(IniParserEx, ReadsThirdFieldsFromUntrimmedLines) {
  LogCapture log;
  INIParserEx ini;
  // The @ stands for the key, so the second line changes hero's value to hero, while its empty
  // third field leaves Model/Hero in place. Leading blanks are not trimmed before the comment
  // check, so the indented // c becomes a key, and four fields in q are too many.
  ini.Parse("\n\r\n// fine\n[A]\nhero = h2 = Model/Hero\nhero = @ =\na=\r\n  // c = 4\nq=1=2=3\n[Empty]");
  EXPECT_EQ(ini.GetString("A", "hero", "-"), "hero");
  EXPECT_EQ(ini.GetStringEx("A", "hero", "-"), "Model/Hero");
  EXPECT_EQ(ini.GetString("A", "a", "-"), "");
  EXPECT_EQ(ini.GetStringEx("A", "a", "-"), "-");
  EXPECT_EQ(ini.GetString("A", "// c", "-"), "4");
  EXPECT_EQ(ini.GetString("A", "q", "-"), "-");
  EXPECT_TRUE(ini.IsSectionExist("Empty"));
  EXPECT_THAT(log.errors(), ElementsAre("[INIParserEx] the ini file's format is error，lost [Section]'s information",
                                        "[INIParserEx] the Key[hero] is appear repeat"));
}

}  // namespace
}  // namespace vostrel
