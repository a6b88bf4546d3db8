#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/row_list.h"

namespace vostrel {

class ConfRow;
class Routine;
struct ColumnSchema;

/// Only `Weight` does anything: it counts lookups for `NewConfWeightUnloader`.
enum class ConfLoadMode { None, Awayls, Dynamic, Weight };

/// A column by which rows are found. It has one of the two readers.
struct KeyColumn {
  std::string_view name;
  bool isUnique = false;
  int64_t (*number)(const void* row) = nullptr;
  std::string_view (*text)(const void* row) = nullptr;
};

/// All that tells one table from another.
struct TableSchema {
  int cfgId = 0;
  std::string_view name;
  std::string_view workbook;
  std::vector<KeyColumn> keys;
  size_t rowSize = 0;
  void (*makeRow)(void* place, const ConfRow& cells) = nullptr;
  void (*destroyRow)(const void* row) = nullptr;
  /// Made when asked for, since only the packing tool asks.
  std::vector<ColumnSchema> (*columns)() = nullptr;
  ConfLoadMode loadMode = ConfLoadMode::None;
};

/// What loading says of a second row with the same unique key.
std::string DuplicateKeyFault(std::string_view key, std::string_view value);

/// The working part of every table manager, compiled once for all row types; config/table.h gives it its types.
/// A table loads on its first lookup, whole or not at all: after a failure the next lookup tries again.
class ConfTable {
 public:
  enum class OnMiss { KeepQuiet, Log };

  explicit ConfTable(TableSchema schema) : _schema(std::move(schema)) {}

  const TableSchema& schema() const { return _schema; }
  bool loaded() const { return _content != nullptr; }
  /// "Cfg/<name>.txt".
  std::string cfgPath() const;

  /// The position of a key among the table's keys.
  size_t KeyIndex(std::string_view name) const;
  /// The row of a unique key, the `UntypedRows` of any other, or null.
  std::shared_ptr<const void> Find(size_t keyIndex, int64_t value, OnMiss onMiss);
  std::shared_ptr<const void> Find(size_t keyIndex, std::string_view value, OnMiss onMiss);
  std::shared_ptr<const UntypedRows> GetAllCfgs();

  /// Loads the table over several frames, unless it is loaded.
  Routine GetAllCfgsIEnumerator();
  /// Forgets the rows. Those that somebody holds live on.
  void Clear() { _content.reset(); }

 private:
  class Content;

  template <class Value>
  std::shared_ptr<const void> FindValue(size_t keyIndex, Value value, OnMiss onMiss);
  void CountUse() const;
  const std::shared_ptr<const Content>& Use();
  void Commit(std::shared_ptr<Content> content, size_t fileSize);

  TableSchema _schema;
  std::shared_ptr<const Content> _content;
};

}  // namespace vostrel
