/*
 * Builds a Markdown text from the table schemas: for each table a heading, a sentence on its
 * source and keys, and a row per column.
 */
#include "pack/table_reference.h"

#include "config/columns.h"
#include "config/new_conf_map.h"
#include "engine/base/format.h"

namespace vostrel {
namespace {

// Lists either the unique keys or the others, in schema order, as "`a`, `b`". The result is empty
// when there are none of that kind, which the caller uses to leave out the "grouped by" clause.
std::string Keys(const TableSchema& schema, bool isUnique) {
  std::string keys;
  for (const KeyColumn& key : schema.keys) {
    if (key.isUnique == isUnique) keys.append(keys.empty() ? "`" : ", `").append(key.name).append("`");
  }
  return keys;
}

}  // namespace

std::string DescribeTables() {
  std::string text =
      "### The columns of each table\n\n"
      "Written by `vostrel-pack tables` from the records in `src/config/tables/`. The cell shown is an\n"
      "example of the column's syntax.\n";
  for (const ConfTable& table : NewConfMap::tables()) {
    const TableSchema& schema = table.schema();
    text += Format("\n#### {0}\n\n`Cfg/{0}.txt`, exported from {1}; rows are found by {2}", schema.name,
                   schema.workbook, Keys(schema, true));
    if (const std::string groups = Keys(schema, false); !groups.empty()) text += ", and grouped by " + groups;
    text += ".\n\n| column | type | cell |\n|---|---|---|\n";
    for (const ColumnSchema& column : schema.columns())
      text += Format("| `{0}` | `{1}` | `{2}` |\n", column.name, column.type, column.example);
  }
  return text;
}

}  // namespace vostrel
