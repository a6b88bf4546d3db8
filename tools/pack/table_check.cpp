/*
 * Checks the table files of a source tree by running their cells through the converters of the
 * matching schema. CheckTables looks at the raw text first, then hands it to a TableChecker, which
 * serves one file: it counts lines and remembers unique keys while the reader passes it the rows.
 * Faults are collected in the shared report and do not stop the run, so one pass covers all the
 * files.
 */
#include "pack/table_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "config/columns.h"
#include "config/new_conf_map.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/line_number.h"
#include "pack/package.h"

namespace vostrel {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

// Returns the offset just past the text when the last row lacks its line feed, and kNowhere
// otherwise. A text without a single line feed has at most a header, so it has no row to report.
size_t FindUnendedRow(std::string_view table) {
  return table.find('\n') == kNowhere || table.ends_with('\n') ? kNowhere : table.size();
}

// The whole relative path without its extension must equal the schema's name, so a table in a
// subfolder matches only if the name includes that folder. Null means that no table has the name.
const ConfTable* FindTable(const TreeFile& file) {
  for (const ConfTable& table : NewConfMap::tables()) {
    if (file.key() == table.schema().name) return &table;
  }
  return nullptr;
}

/// A row of the record's own type, made as loading makes it, for the keys that it holds.
class RowCopy {
 public:
  // The buffer is made of max_align_t units so that a record of ordinary alignment can be built in
  // it, and the added unit makes up for the division rounding down. With units of 16 bytes, a row
  // of 40 takes 40 / 16 + 1 = 3 units, or 48 bytes. If makeRow throws, the destructor does not
  // run, so destroyRow only ever sees a finished row.
  RowCopy(const TableSchema& schema, const ConfRow& cells)
      : _schema(schema), _bytes(std::make_unique<std::max_align_t[]>(schema.rowSize / sizeof(std::max_align_t) + 1)) {
    schema.makeRow(_bytes.get(), cells);
  }
  RowCopy(const RowCopy&) = delete;
  RowCopy& operator=(const RowCopy&) = delete;
  ~RowCopy() { _schema.destroyRow(_bytes.get()); }

  // A key column offers a text or a number accessor. Both end as a string, so one type of map
  // serves either kind, and keys are compared by converted value and not by the cell's spelling.
  std::string KeyOf(const KeyColumn& key) const {
    return key.text ? std::string(key.text(_bytes.get())) : Format("{0}", key.number(_bytes.get()));
  }

 private:
  const TableSchema& _schema;
  std::unique_ptr<std::max_align_t[]> _bytes;
};

class TableChecker {
 public:
  TableChecker(const TreeFile& file, const TableSchema& schema, ContentReport& report)
      : _file(file.path.string()), _schema(schema), _columns(schema.columns()), _report(report) {
    for (const KeyColumn& key : schema.keys) {
      if (key.isUnique) _keys.push_back({&key, ColumnIndex(key.name)});
    }
  }

  void Check(std::string bytes) {
    std::optional<NewTabConfReader> reader;
    try {
      reader.emplace(_file, std::move(bytes));
    } catch (const DataError& error) {
      _report.errors.push_back(Format("{0}:1: {1}", _file, LastPart(error.what())));
      return;
    }
    try {
      reader->ReadRows(SIZE_MAX, [this](const ConfRow& cells) { CheckRow(cells); });
    } catch (const DataError& error) {
      // The reader's own message counts rows, and this one lines.
      _report.errors.push_back(Format("{0}:{1}: {2}", _file, _line + 1, LastPart(error.what())));
    }
  }

 private:
  struct UniqueKey {
    const KeyColumn* column;
    size_t index;
    std::map<std::string, ptrdiff_t> lines;
  };

  // Keeps what follows the last ": ", since callers put their own file and line in front: "a.txt:
  // row 3: bad number" becomes "bad number". A message without that separator is kept whole.
  static std::string_view LastPart(std::string_view message) {
    const size_t at = message.rfind(": ");
    return at == message.npos ? message : message.substr(at + 2);
  }

  // The name must be among the columns: for any other the result is `_columns.size()`, which
  // Report cannot use as an index.
  size_t ColumnIndex(std::string_view name) const {
    return std::ranges::find(_columns, name, &ColumnSchema::name) - _columns.begin();
  }

  void Report(std::vector<std::string>& list, size_t column, const ConfRow& cells, std::string_view fault) const {
    list.push_back(Format("{0}:{1}: column {2} \"{3}\": {4}", _file, _line, _columns[column].name,
                          cells.GetFieldByteRange(static_cast<int>(column)), fault));
  }

  void CheckRow(const ConfRow& cells) {
    ++_line;
    bool isSound = true;
    // The loop goes on after a bad cell, so one run reports every bad cell of the row.
    for (size_t i = 0; i < _columns.size(); ++i) {
      try {
        _columns[i].read(cells.GetFieldByteRange(static_cast<int>(i)));
      } catch (const DataError& error) {
        Report(_report.errors, i, cells, error.what());
        isSound = false;
      }
    }
    CheckCount(cells);
    // A row with a refused cell is not built, because its conversion has already failed; its keys
    // are therefore not recorded for later rows to clash with.
    if (!isSound || _keys.empty()) return;
    const RowCopy row(_schema, cells);
    for (UniqueKey& key : _keys) {
      const auto [first, isNew] = key.lines.emplace(row.KeyOf(*key.column), _line);
      if (!isNew) {
        Report(_report.errors, key.index, cells,
               Format("{0}, as on line {1}", DuplicateKeyFault(key.column->name, first->first), first->second));
      }
    }
  }

  void CheckCount(const ConfRow& cells) const {
    const size_t count = cells.size();
    if (count == _columns.size()) return;
    const std::string prefix = Format("{0}:{1}: the row has {2} cells and {3}Cfg has {4} columns", _file, _line, count,
                                      _schema.name, _columns.size());
    // `count` is also the zero-based index of the first column without a cell: 3 cells for 5
    // columns name `_columns[3]`, the fourth. In the other branch the column count is likewise the
    // index of the first surplus cell.
    if (count < _columns.size()) {
      _report.warnings.push_back(
          Format("{0}, so column {1} and those after it are read as empty", prefix, _columns[count].name));
    } else {
      _report.warnings.push_back(
          Format("{0}, so the cell \"{1}\" and those after it are ignored; is there a stray tab?", prefix,
                 cells.GetFieldByteRange(static_cast<int>(_columns.size()))));
    }
  }

  const std::string _file;
  const TableSchema& _schema;
  const std::vector<ColumnSchema> _columns;
  ContentReport& _report;
  std::vector<UniqueKey> _keys;
  /// The header is line 1.
  ptrdiff_t _line = 1;
};

}  // namespace

void CheckTables(const std::string& source, ContentReport& report) {
  for (const TreeFile& file : ListTree(std::filesystem::path(source) / "data/Cfg")) {
    std::string table = file.Read();
    const std::string name = file.path.string();
    const auto note = [&](size_t offset, std::string_view slip) {
      if (offset != kNowhere)
        report.warnings.push_back(Format("{0}:{1}: {2}", name, LineNumberAt(table, offset), slip));
    };
    const ConfTable* known = FindTable(file);
    if (!known) {
      report.warnings.push_back(
          Format("{0}: names no table, so the client never reads it; scripts keep their own data "
                 "as Lua modules, since the tables are for native code only",
                 name));
      continue;
    }
    // Both notes need the text, which the last line of the loop moves away, so they must come
    // first. The search stops at the first carriage return, giving one warning per file instead of
    // one per row.
    note(table.find("\r\n"), "a carriage return is read as part of the row's last cell");
    note(FindUnendedRow(table), "the last row has no line feed, so it is dropped");
    TableChecker(file, known->schema(), report).Check(std::move(table));
  }
}

}  // namespace vostrel
