#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/cell_types.h"
#include "config/table_key.h"
#include "engine/loop/routine.h"
#include "engine/math/vector.h"

namespace vostrel {

/// A table's id follows from its name.
constexpr int TableIdOf(std::string_view name) {
  int weighted = 0;
  for (size_t i = 1; i < name.size(); ++i) weighted += static_cast<int>(i) * name[i];
  return name.back() * (static_cast<int>(name.size()) * name.front() + 49 * weighted);
}

/// The static manager of the table "Cfg/<name>.txt". `RowType` is a plain struct with one field for each column, in
/// order; `Keys` add the lookups (config/table_key.h). The workbook that the file is exported from is named when a
/// lookup misses. Main thread only.
template <class RowType, TableText kTableName, TableText kWorkbookName, template <class, int> class... Keys>
struct Table : Keys<RowType, TableIdOf(kTableName.view())>... {
  using Row = RowType;
  static constexpr std::string_view kName = kTableName.view();
  static constexpr std::string_view kWorkbook = kWorkbookName.view();
  static constexpr int kCfgId = TableIdOf(kName);

  static std::vector<KeyColumn> keyColumns() { return {Keys<Row, kCfgId>::column()...}; }
  static ConfTable& table() { return NewConfMap::Require(kCfgId); }

  static RowList<Row> GetAllCfgs() { return RowList<Row>(table().GetAllCfgs()); }
  /// Loads the table over several frames.
  static Routine GetAllCfgsIEnumerator() { return table().GetAllCfgsIEnumerator(); }
  /// The next lookup reads the file again. Rows and lists that were handed out stay as they are.
  static void Clear() { table().Clear(); }
};

template <class Row, TableText kName, TableText kWorkbook>
using TableById = Table<Row, kName, kWorkbook, ById>;

}  // namespace vostrel
