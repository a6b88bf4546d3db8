/*
 * Turns the bytes of a table file into rows of decoded texts and hands them to a callback one at a
 * time. A read by name loads the file, takes the column names from its header if the caller's map
 * is still empty, and parses the body or one slice of it. A fault on the way is logged, but rows
 * delivered before it stay delivered.
 */
#include "config/tab_conf_reader.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/text/file_utility.h"
#include "core/text/string_utility.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "res/load/res_mgr.h"

namespace vostrel {
namespace {

/// `mark` and 0x0C stand for `meant`; `mark` and 0x08 for the mark itself.
void Unescape(std::string& cell, char mark, char meant) {
  // Compacts in place, as `kept` never passes `i`: with the mark 0x0B, the four bytes a, 0x0B,
  // 0x0C, b become a, tab, b.
  size_t kept = 0;
  for (size_t i = 0; i < cell.size(); ++i) {
    // For a mark in the last place, `i + 1` reads the string's terminating null, so the mark stays
    // as it is.
    const bool isEscape = cell[i] == mark && (cell[i + 1] == '\x0C' || cell[i + 1] == '\x08');
    cell[kept++] = !isEscape ? cell[i] : cell[++i] == '\x0C' ? meant : mark;
  }
  cell.resize(kept);
}

// Splits before it decodes, so that a tab restored from an escape stays inside its cell. A flag of
// 2 decodes line feeds only, 3 both.
void Deliver(char flag, std::string_view content, const ReadConfigDataDelegate& reader, const ColumnMap& columns) {
  std::vector<std::string> cells;
  for (std::string_view cell : StringUtility::Split(content, "\t")) {
    TabConfReader::DecodeEscape(cells.emplace_back(cell), flag & 1, flag & 2);
  }
  if (reader) reader(cells, columns);
}

ColumnMap ReadHeader(std::string_view line) {
  ColumnMap columns;
  for (std::string_view name : StringUtility::Split(line, "\t")) {
    // The map's size is the next position: 0, 1, 2. A repeated name would not enlarge it and would
    // shift all later columns, hence the error.
    if (!columns.emplace(name, static_cast<int>(columns.size())).second) {
      throw DataError(Format("two columns are named {0}", name));
    }
  }
  return columns;
}

void ReadRows(std::string_view name, const std::optional<FilePos>& slice, const ReadConfigDataDelegate& reader,
              ColumnMap& columns) {
  const std::optional<std::string> file = ResMgr::LoadTextBytes("", name, true).GetBytes();
  if (!file) throw DataError("the file is missing or unreadable");
  const std::string_view bytes = *file;
  const size_t headerEnd = bytes.find('\n');
  if (headerEnd == std::string_view::npos) throw DataError("the file has no header line");
  if (columns.empty()) columns = ReadHeader(bytes.substr(0, headerEnd));
  if (slice && static_cast<size_t>(slice->endPos) >= bytes.size()) throw DataError("the slice ends beyond the file");
  const size_t start = slice ? slice->startPos : headerEnd + 1;
  // `endPos` is the slice's last byte: 10 to 19 gives 10 bytes.
  const size_t end = slice ? static_cast<size_t>(slice->endPos) + 1 : bytes.size();
  TabConfReader::ReadConfText(bytes.substr(start, end - start), reader, columns);
}

}  // namespace

void TabConfReader::ReadConf(std::string_view fileName, const ReadConfigDataDelegate& reader, ColumnMap& columns) {
  ReadConf(FileUtility::Join("Config", fileName), std::nullopt, reader, columns);
}

void TabConfReader::ReadConf(std::string_view fullName, const std::optional<FilePos>& slice,
                             const ReadConfigDataDelegate& reader, ColumnMap& columns) {
  // Stands outside the `try` so that it reaches the caller. Equal positions are refused too.
  // `ReadRows` relies on it when it casts the positions to unsigned.
  if (slice && (slice->startPos < 0 || slice->startPos >= slice->endPos)) {
    throw DataError(
        Format("ReadConf File:{0} len error!startPos={1},endPos={2}", fullName, slice->startPos, slice->endPos));
  }
  try {
    ReadRows(fullName, slice, reader, columns);
  } catch (const std::exception& error) {
    Log::Err<TabConfReader>("ReadConf Exception: {0},See also:\n{1}", error.what(), fullName);
  }
}

void TabConfReader::ReadConfText(std::string_view text, const ReadConfigDataDelegate& reader,
                                 const ColumnMap& columns) {
  while (!text.empty()) {
    // The search starts at 1 because byte 0 is the flag, whatever its value. Without a line end,
    // the row runs to the end of the text.
    const size_t end = std::min(text.find_first_of("\r\n", 1), text.size());
    if (end > 1) Deliver(text.front(), text.substr(1, end - 1), reader, columns);
    text.remove_prefix(end);
    // CR LF goes as a pair; a line feed left behind would be taken for the next row's flag.
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
  }
}

void TabConfReader::ReadConfBytes(std::string_view bytes, const ReadConfigDataDelegate& reader,
                                  const ColumnMap& columns) {
  if (bytes.size() <= 1) Log::Err<TabConfReader>("No Data to Parse.");
  // Unlike `ReadConfText`, this delivers a row that is only a flag, and leaves a CR before the LF
  // in the last cell.
  for (size_t end = 0; (end = bytes.find('\n', 1)) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
    Deliver(bytes.front(), bytes.substr(1, end - 1), reader, columns);
  }
}

void TabConfReader::DecodeEscape(std::string& cell, bool hasTab, bool hasLineFeed) {
  if (hasTab) Unescape(cell, '\x0B', '\t');
  if (hasLineFeed) Unescape(cell, '\x07', '\n');
}

}  // namespace vostrel
