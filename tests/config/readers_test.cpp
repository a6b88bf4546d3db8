/*
 * Checks two table readers and the index that finds slices of a file. Both readers take the first
 * line as a header and the first byte of a row as a flag that says which control characters stand
 * for tabs and line feeds. Their escapes differ, and so does the treatment of an unfinished last
 * row, which the text form of TabConfReader keeps and the byte forms drop.
 */
#include <climits>

#include <gmock/gmock.h>

#include "config/new_tab_conf_reader.h"
#include "config/tab_conf_reader.h"
#include "engine/base/json.h"
#include "support/log_capture.h"
#include "support/test_package.h"

namespace vostrel {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using testing::HasSubstr;
using testing::ThrowsMessage;

Rows RowsOf(std::string bytes) {
  Rows rows;
  NewTabConfReader("Cfg/T.txt", std::move(bytes)).ReadRows(SIZE_MAX, [&](const ConfRow& row) {
    rows.emplace_back();
    for (int i = 0; i < row.size(); ++i) rows.back().emplace_back(row.GetFieldByteRange(i));
    EXPECT_EQ(row.GetFieldByteRange(-1), "");
    EXPECT_EQ(row.GetFieldByteRange(row.size()), "");
  });
  return rows;
}

TEST(TableReader, SplitsRowsAsTheLayoutSays) {
  const std::string longCell(5000, 'x');
  // Flag bit 1 turns \a into a tab and bit 2 turns \b into a line feed; 4 sets neither. A UTF-8
  // lead byte takes its following bytes as they are, so the \t and \a after 0xE4 stay in the cell,
  // and 0xF0, whose character runs past the end, costs the row. 98 tabs make 99 cells, the most a
  // row may have.
  const std::pair<std::string, Rows> cases[] = {
      {"", {}},
      {"0\n", {{""}}},
      {"0a\t\tb\n0c\n", {{"a", "", "b"}, {"c"}}},
      {"0a\r\n0unfinished", {{"a\r"}}},
      {"0\a\b\n1\a\b\n2\a\b\n3\a\t\b\n4\a\b\n", {{"\a\b"}, {"\t\b"}, {"\a\n"}, {"\t", "\n"}, {"\a\b"}}},
      // A blank line is the flag of the next row, which has the bit for line feeds.
      {"\n0\b\n", {{"0\n"}}},
      {"0中\t😀\n", {{"中", "😀"}}},
      {"1\xE4\t\a\a\t\xF8\t\x80\n", {{"\xE4\t\a\t", "\xF8", "\x80"}}},
      {"0a\n0\xF0\n", {{"a"}}},
      {"0" + longCell + "\tb\n0c\n", {{longCell, "b"}, {"c"}}},
      {"0" + std::string(98, '\t') + "\n", {std::vector<std::string>(99)}},
  };
  for (const auto& [body, rows] : cases) EXPECT_EQ(RowsOf("head\ter\n" + body), rows) << body;
}

TEST(TableReader, RaisesOnABrokenLayout) {
  EXPECT_THROW(RowsOf(""), DataError);
  EXPECT_THROW(RowsOf("no line feed"), DataError);
  // The header is not counted, so the row with 100 cells is row 2.
  EXPECT_THAT([] { RowsOf("\n0a\n0" + std::string(99, '\t') + "\n"); },
              ThrowsMessage<DataError>(HasSubstr("Cfg/T.txt: row 2")));
}

TEST(TableReader, ReturnsTheFileSizeAndNeedsNoCallback) {
  TestPackage package;
  package.SetData("Cfg/T", "h\n0a\n");
  EXPECT_EQ(NewTabConfReader::ReadConf("Cfg/T.txt", nullptr), 5);
  EXPECT_THAT([] { NewTabConfReader::ReadConf("Cfg/None.txt", nullptr); },
              ThrowsMessage<DataError>(HasSubstr("Cfg/None.txt")));
}

class MappedReader : public testing::Test {
 protected:
  Rows Taken() { return std::exchange(rows, {}); }

  TestPackage package;
  LogCapture log;
  ColumnMap columns;
  Rows rows;
  ReadConfigDataDelegate collect = [this](const std::vector<std::string>& cells, const ColumnMap&) {
    rows.push_back(cells);
  };
};

TEST_F(MappedReader, NamesTheColumnsOnceAndTakesAnyLineEnding) {
  package.SetScrambled("Config/t.txt", "a\tb\n01\t甲\r\n0\n02\t\r03");
  for (int pass = 0; pass < 2; ++pass) {
    TabConfReader::ReadConf("t.txt", collect, columns);
    // The row with nothing but its flag is skipped, and the last row needs no line ending.
    EXPECT_EQ(Taken(), (Rows{{"1", "甲"}, {"2", ""}, {"3"}}));
    EXPECT_EQ(columns, (ColumnMap{{"a", 0}, {"b", 1}}));
  }
}

TEST_F(MappedReader, DecodesTheEscapesThatTheFlagNames) {
  const std::string cell = "\v\f\v\b\f\a\f\a\b\v";
  // Flag bit 1 decodes \v\f to a tab and \v\b to \v; bit 2 decodes \a\f to a line feed and \a\b to
  // \a. Other bytes stay, as does the \v at the end.
  TabConfReader::ReadConfText("0" + cell + "\n1" + cell + "\n3" + cell, collect, columns);
  EXPECT_EQ(Taken(), (Rows{{cell}, {"\t\v\f\a\f\a\b\v"}, {"\t\v\f\n\a\v"}}));
}

TEST_F(MappedReader, ChecksASliceAgainstTheFile) {
  package.SetScrambled("t", "a\n0x\n0y\n");
  // Both ends are included: bytes 5 and 6 are the flag and the y.
  TabConfReader::ReadConf("t", FilePos{5, 6}, collect, columns);
  EXPECT_EQ(Taken(), Rows{{"y"}});
  EXPECT_THAT(
      [&] {
        TabConfReader::ReadConf("t", FilePos{5, 5}, collect, columns);
      },
      ThrowsMessage<DataError>(HasSubstr("ReadConf File:t len error!startPos=5,endPos=5")));

  // The text fills bytes 0 to 7, so an end of 8 is already outside. This is logged, whereas the
  // bad length above raises.
  for (const int end : {8, INT_MAX}) TabConfReader::ReadConf("t", FilePos{0, end}, collect, columns);
  TabConfReader::ReadConf("missing", collect, columns);
  EXPECT_EQ(log.Count("[TabConfReader] ReadConf Exception: "), 3);
  EXPECT_EQ(Taken(), Rows{});
}

TEST_F(MappedReader, TheByteFormKeepsUtf8AndDropsAnUnfinishedRow) {
  // Unlike the text form, this one keeps the carriage return and the row that holds only a flag.
  TabConfReader::ReadConfBytes("1甲\t\v\f\r\n0\n0last", collect, columns);
  EXPECT_EQ(Taken(), (Rows{{"甲", "\t\r"}, {""}}));
  TabConfReader::ReadConfBytes("\n", collect, columns);
  EXPECT_EQ(log.Count("[TabConfReader] No Data to Parse."), 1);
}

TEST(ConfigSplitInfo, FindsSlicesAndHandsOutTheUnreadOnesInOrder) {
  ConfigSplitInfo info(EMConfigSpliteType::SPLITE_VALUE);
  info.AddTypeRang(7, 900, 999);
  EXPECT_THROW(info.AddTypeRang(7, 0, 1), std::invalid_argument);
  // The type slice does not count in this mode, so nothing is left unread.
  EXPECT_TRUE(info.IsAllReaded());
  info.AddValueRang(1, 10, 100, 199);
  info.AddValueRang(11, 20, 200, 299);
  info.AddValueRang(15, 30, 300, 399);
  EXPECT_EQ(info.GetPosByType(7).value().startPos, 900);
  EXPECT_EQ(info.GetPosByValue(20).value().startPos, 200);
  EXPECT_FALSE(info.GetPosByType(8) || info.GetPosByValue(31));

  info.HasRead(info.GetPosByValue(11).value().key);
  // Handing out a slice marks it as read, so the calls give 100, pass over the one marked above,
  // give 300 and then nothing.
  EXPECT_EQ(info.GetUnreadPos().value().startPos, 100);
  EXPECT_FALSE(info.IsAllReaded());
  EXPECT_EQ(info.GetUnreadPos().value().startPos, 300);
  EXPECT_FALSE(info.GetUnreadPos());
  EXPECT_TRUE(info.IsAllReaded());
}

}  // namespace
}  // namespace vostrel
