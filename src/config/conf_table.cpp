/*
 * Loads a table's rows on first need and answers lookups by key. Use counts the lookup and, if
 * nothing is loaded, reads the file into a fresh Content, whose Add builds each row and files it
 * in one Index per key. Commit installs that Content only after the read ends, so a read that
 * throws leaves the table unloaded. GetAllCfgsIEnumerator takes the same path over several frames.
 * Results point into a Content and share its ownership, so one held row keeps the whole load in
 * memory after Clear.
 */
#include "config/conf_table.h"

#include <algorithm>

#include <boost/unordered/unordered_flat_map.hpp>

#include "config/new_conf_weight_unloader.h"
#include "config/new_tab_conf_reader.h"
#include "core/log/log.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/string_map.h"
#include "engine/loop/routine.h"

namespace vostrel {
namespace {

/// The rows of one key column by value. Texts are views into the rows. The numbers of a unique key that run from the
/// first with few gaps, as ids do, are places in a list: the first number that does not fit moves them all to the map.
template <class Value>
class Index {
 public:
  // One Index serves one key, so either the groups fill or the list and the map do. Without
  // uniqueness, equal values gather in load order and nothing is raised.
  void Add(const KeyColumn& key, Value value, const void* row) {
    if (!key.isUnique) {
      _groups[value].push_back(row);
      return;
    }
    if constexpr (std::is_integral_v<Value>) {
      if (_isDense && Place(key, value, row)) return;
    }
    if (!_rows.emplace(value, row).second) RaiseDuplicate(key, value);
  }

  // A number just below _first wraps round to a huge place and fails the bounds test: with _first
  // 100, 99 becomes 2^64 - 1. A key that is not unique leaves _places empty, so its numbers fall
  // through to _groups.
  const void* Find(Value value) const {
    if constexpr (std::is_integral_v<Value>) {
      if (_isDense) {
        const uint64_t place = static_cast<uint64_t>(value) - static_cast<uint64_t>(_first);
        if (place < _places.size() && _places[place]) return _places[place];
        return FindOrNull(_groups, value);
      }
    }
    if (const auto row = _rows.find(value); row != _rows.end()) return row->second;
    return FindOrNull(_groups, value);
  }

 private:
  /// Keeps the list within twice as many places as it has rows, and a little.
  static constexpr size_t kSpareRows = 64;

  [[noreturn]] static void RaiseDuplicate(const KeyColumn& key, Value value) {
    throw DataError(DuplicateKeyFault(key.name, Format("{0}", value)));
  }

  /// False when the list cannot take the row, which then goes to the map.
  bool Place(const KeyColumn& key, Value value, const void* row) {
    if (_count == 0) _first = value;
    const uint64_t place = static_cast<uint64_t>(value) - static_cast<uint64_t>(_first);
    // With one row, numbered 100, the limit is 2 * (1 + 64) = 130 places: 229 gets place 129 and
    // stays in the list, while 230 gets place 130 and moves everything to the map. Each further
    // row raises the limit by two.
    if (place >= 2 * (_count + kSpareRows)) {
      _isDense = false;
      for (size_t i = 0; i < _places.size(); ++i) {
        if (_places[i]) _rows.emplace(static_cast<Value>(static_cast<uint64_t>(_first) + i), _places[i]);
      }
      _places = {};
      return false;
    }
    if (place >= _places.size()) _places.resize(place + 1);
    if (_places[place]) RaiseDuplicate(key, value);
    _places[place] = row;
    ++_count;
    return true;
  }

  boost::unordered_flat_map<Value, const void*> _rows;
  boost::unordered_flat_map<Value, UntypedRows> _groups;
  bool _isDense = std::is_integral_v<Value>;
  Value _first{};
  size_t _count = 0;
  std::vector<const void*> _places;
};

// Needs a name that starts with a lower-case ASCII letter: "id" becomes "Id".
std::string Capitalised(std::string_view name) {
  return static_cast<char>(name.front() - 'a' + 'A') + std::string(name.substr(1));
}

}  // namespace

/// One load of a table. Every row and list that is handed out shares its ownership.
class ConfTable::Content {
 public:
  explicit Content(const TableSchema& schema) : _schema(schema), _indexes(schema.keys.size()) {}
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;
  // The blocks are raw bytes, so the rows must be destroyed by hand, before the members free the
  // memory.
  ~Content() {
    for (const void* row : _rows) _schema.destroyRow(row);
  }

  const UntypedRows& rows() const { return _rows; }
  const void* Find(size_t key, int64_t value) const { return _indexes[key].numbers.Find(value); }
  const void* Find(size_t key, std::string_view value) const { return _indexes[key].texts.Find(value); }

  // The reader holds a bare this, so the Content must outlive the read. Use and the routine each
  // keep theirs in a local.
  ReaderDelegate RowReader() {
    return [this](const ConfRow& cells) { Add(cells); };
  }

 private:
  static constexpr size_t kRowsPerBlock = 64;

  struct Indexes {
    Index<int64_t> numbers;
    Index<std::string_view> texts;
  };

  // Blocks never move once made, because text keys and handed-out pointers refer into the rows.
  // The 65th row opens the second block at place 0, and the 66th follows at place 1.
  void Add(const ConfRow& cells) {
    const size_t place = _rows.size() % kRowsPerBlock;
    if (place == 0) _blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(kRowsPerBlock * _schema.rowSize));
    std::byte* row = &_blocks.back()[place * _schema.rowSize];
    _schema.makeRow(row, cells);
    // Listed only once makeRow has returned, so the destructor never touches a row whose making
    // threw. When a duplicate key is raised below, the row is already listed and is destroyed with
    // the rest.
    _rows.push_back(row);
    for (size_t i = 0; i < _indexes.size(); ++i) {
      const KeyColumn& key = _schema.keys[i];
      if (key.number) _indexes[i].numbers.Add(key, key.number(row), row);
      if (key.text) _indexes[i].texts.Add(key, key.text(row), row);
    }
  }

  // A copy, since held rows may outlive the ConfTable and still need destroyRow.
  const TableSchema _schema;
  std::vector<std::unique_ptr<std::byte[]>> _blocks;
  UntypedRows _rows;
  std::vector<Indexes> _indexes;
};

std::string DuplicateKeyFault(std::string_view key, std::string_view value) {
  return Format("duplicate key {0} {1}", key, value);
}

std::string ConfTable::cfgPath() const { return Format("Cfg/{0}.txt", _schema.name); }

// An unknown name gives the number of keys, which is no valid index for Find.
size_t ConfTable::KeyIndex(std::string_view name) const {
  return std::ranges::find(_schema.keys, name, &KeyColumn::name) - _schema.keys.begin();
}

// The type of value must suit the reader of the key: a number asked of a text key searches an
// empty index and misses.
template <class Value>
std::shared_ptr<const void> ConfTable::FindValue(size_t keyIndex, Value value, OnMiss onMiss) {
  const std::shared_ptr<const Content>& content = Use();
  if (const void* found = content->Find(keyIndex, value)) return {content, found};
  if (onMiss == OnMiss::Log) {
    const std::string_view key = _schema.keys[keyIndex].name;
    Log::Err("List<{0}Cfg> GetBy{1} Failed:{2} {3} {4}", _schema.name, Capitalised(key), _schema.workbook, key, value);
  }
  return nullptr;
}

std::shared_ptr<const void> ConfTable::Find(size_t keyIndex, int64_t value, OnMiss onMiss) {
  return FindValue(keyIndex, value, onMiss);
}

std::shared_ptr<const void> ConfTable::Find(size_t keyIndex, std::string_view value, OnMiss onMiss) {
  return FindValue(keyIndex, value, onMiss);
}

std::shared_ptr<const UntypedRows> ConfTable::GetAllCfgs() {
  const std::shared_ptr<const Content>& content = Use();
  return {content, &content->rows()};
}

// Counts as one use even when the table is loaded already. The content and size live in the
// coroutine's frame, because the read fills them across its suspensions.
Routine ConfTable::GetAllCfgsIEnumerator() {
  CountUse();
  if (loaded()) co_return;
  const auto content = std::make_shared<Content>(_schema);
  size_t size = 0;
  Routine read = NewTabConfReader::ReadConfEnumerator(cfgPath(), content->RowReader(), size);
  co_await read;
  // A lookup may have loaded the table in the meantime, and its rows are in use.
  if (!loaded()) Commit(content, size);
}

void ConfTable::CountUse() const {
  if (_schema.loadMode == ConfLoadMode::Weight) NewConfWeightUnloader::UpdateConfUsedFactor(_schema.cfgId);
}

// The reference is to _content itself, which a later Clear empties, so callers copy it into their
// result straight away.
const std::shared_ptr<const ConfTable::Content>& ConfTable::Use() {
  CountUse();
  if (!loaded()) {
    const auto content = std::make_shared<Content>(_schema);
    const size_t size = NewTabConfReader::ReadConf(cfgPath(), content->RowReader());
    NewConfWeightUnloader::CheckSize(cfgPath(), size);
    Commit(content, size);
  }
  return _content;
}

// From here on the rows are const. Nothing is added to the indexes any more, so pointers to the
// lists in _groups stay valid, which a flat map does not promise while it grows.
void ConfTable::Commit(std::shared_ptr<Content> content, size_t fileSize) {
  NewConfWeightUnloader::UpdateConfSizeFactor(_schema.cfgId, fileSize);
  _content = std::move(content);
}

}  // namespace vostrel
