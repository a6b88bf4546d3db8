/*
 * Gives a table's manager typed lookups over an untyped `ConfTable`. A `By...` template binds a
 * field of the row to its column name through `TableKey`, which describes the key to the table in
 * `column()` and sends each lookup through `Find`. There the table and the key's index are
 * resolved on first use and kept, and the untyped result is cast to a row or a `RowList`. `Table`
 * inherits from the chosen templates and supplies the table's id, so a row type needs a field of
 * the exact name that each template uses.
 */
#pragma once

// The lookups that a table manager can have: one template for each key column, named for the lookups that it adds.
// GetByX gives null after an error line when no row has the key; TryGetByX gives null and says nothing. Both raise a
// `DataError` when the table cannot be loaded, and allocate nothing once it is.

#include <string>
#include <string_view>
#include <type_traits>

#include "config/new_conf_map.h"

namespace vostrel {

/// A string literal as a template argument.
template <size_t kSize>
struct TableText {
  // Implicit, so that a bare literal can stand in a template argument list. The terminating null
  // is copied too and `view` leaves it out: "id" gives a `kSize` of 3 and a view of 2.
  constexpr TableText(const char (&literal)[kSize]) { std::char_traits<char>::copy(characters, literal, kSize); }
  constexpr std::string_view view() const { return {characters, kSize - 1}; }

  // Has to be public: a class type can be a template parameter only if all its members are.
  char characters[kSize]{};
};

/// A unique key finds a row; any other finds a `RowList`.
template <class Row, int kCfgId, auto kField, TableText kName, bool kIsUnique>
class TableKey {
  // Integral fields, `bool` among them, are looked up as `int64_t`, and all others as text. A
  // `float` field therefore does not compile as a key, since it does not convert to a
  // `string_view`.
  static constexpr bool kIsText = !std::is_integral_v<std::remove_cvref_t<decltype(std::declval<Row>().*kField)>>;

 public:
  using Value = std::conditional_t<kIsText, std::string_view, int64_t>;

  // `read` gets the key back out of an untyped row, which must really be a `Row`. For text it
  // returns a view into the row's own string, valid only as long as that row lives.
  static KeyColumn column() {
    const auto read = [](const void* row) -> Value { return static_cast<const Row*>(row)->*kField; };
    if constexpr (kIsText) {
      return {.name = kName.view(), .isUnique = kIsUnique, .text = read};
    } else {
      return {.name = kName.view(), .isUnique = kIsUnique, .number = read};
    }
  }

 protected:
  // Differs from `TryGet` only in what a miss does; both share the statics in `Find`.
  static auto Get(Value value) { return Find(value, ConfTable::OnMiss::Log); }
  static auto TryGet(Value value) { return Find(value, ConfTable::OnMiss::KeepQuiet); }

 private:
  // The statics are set once for each key of each table, so the `ConfTable` must stay at its
  // address for the rest of the run. If `Require` or `KeyIndex` throws, the static stays unset and
  // the next call tries again.
  static auto Find(Value value, ConfTable::OnMiss onMiss) {
    static ConfTable& table = NewConfMap::Require(kCfgId);
    static const size_t keyIndex = table.KeyIndex(kName.view());
    if constexpr (kIsUnique) {
      // Neither cast is checked at run time: they hold because `column()` announced the same
      // `kIsUnique` to the table. The result shares ownership, so it outlives a `Clear`.
      return std::static_pointer_cast<const Row>(table.Find(keyIndex, value, onMiss));
    } else {
      // A null result becomes a list that is false and empty, so callers can loop over it without
      // a test.
      return RowList<Row>(std::static_pointer_cast<const UntypedRows>(table.Find(keyIndex, value, onMiss)));
    }
  }
};

template <class Row, int kCfgId, auto kField, TableText kName>
using UniqueKey = TableKey<Row, kCfgId, kField, kName, true>;
template <class Row, int kCfgId, auto kField, TableText kName>
using GroupKey = TableKey<Row, kCfgId, kField, kName, false>;

// `Value` follows the type of the row's `id`, so the same template serves numeric and text ids.
template <class Row, int kCfgId>
struct ById : UniqueKey<Row, kCfgId, &Row::id, "id"> {
  // The `ById::` prefix is needed: the base depends on template parameters, so a bare `Get` would
  // not be looked up in it.
  static std::shared_ptr<const Row> GetById(typename ById::Value id) { return ById::Get(id); }
  static std::shared_ptr<const Row> TryGetById(typename ById::Value id) { return ById::TryGet(id); }
};

template <class Row, int kCfgId>
struct ByAssetName : UniqueKey<Row, kCfgId, &Row::assetName, "assetName"> {
  static std::shared_ptr<const Row> GetByAssetName(std::string_view assetName) { return ByAssetName::Get(assetName); }
  static std::shared_ptr<const Row> TryGetByAssetName(std::string_view assetName) {
    return ByAssetName::TryGet(assetName);
  }
};

template <class Row, int kCfgId>
struct ByName : UniqueKey<Row, kCfgId, &Row::name, "name"> {
  static std::shared_ptr<const Row> GetByName(std::string_view name) { return ByName::Get(name); }
  static std::shared_ptr<const Row> TryGetByName(std::string_view name) { return ByName::TryGet(name); }
};

template <class Row, int kCfgId>
struct ByLevelId : UniqueKey<Row, kCfgId, &Row::levelId, "levelId"> {
  static std::shared_ptr<const Row> GetByLevelId(int levelId) { return ByLevelId::Get(levelId); }
  static std::shared_ptr<const Row> TryGetByLevelId(int levelId) { return ByLevelId::TryGet(levelId); }
};

template <class Row, int kCfgId>
struct ByItemId : UniqueKey<Row, kCfgId, &Row::itemId, "itemId"> {
  // Takes the full 64 bits, where the other numeric lookups with a fixed type take an `int` that
  // is widened.
  static std::shared_ptr<const Row> GetByItemId(int64_t itemId) { return ByItemId::Get(itemId); }
  static std::shared_ptr<const Row> TryGetByItemId(int64_t itemId) { return ByItemId::TryGet(itemId); }
};

template <class Row, int kCfgId>
struct ByGroupId : GroupKey<Row, kCfgId, &Row::groupId, "groupId"> {
  static RowList<Row> GetByGroupId(int groupId) { return ByGroupId::Get(groupId); }
  static RowList<Row> TryGetByGroupId(int groupId) { return ByGroupId::TryGet(groupId); }
};

// Callers pass a number even if the field is a `bool`, which reads as 0 or 1.
template <class Row, int kCfgId>
struct ByIsPreload : GroupKey<Row, kCfgId, &Row::isPreload, "isPreload"> {
  static RowList<Row> GetByIsPreload(int isPreload) { return ByIsPreload::Get(isPreload); }
  static RowList<Row> TryGetByIsPreload(int isPreload) { return ByIsPreload::TryGet(isPreload); }
};

template <class Row, int kCfgId>
struct ByItemName : GroupKey<Row, kCfgId, &Row::itemName, "itemName"> {
  static RowList<Row> GetByItemName(std::string_view itemName) { return ByItemName::Get(itemName); }
  static RowList<Row> TryGetByItemName(std::string_view itemName) { return ByItemName::TryGet(itemName); }
};

template <class Row, int kCfgId>
struct ByItemType : GroupKey<Row, kCfgId, &Row::itemType, "itemType"> {
  static RowList<Row> GetByItemType(int itemType) { return ByItemType::Get(itemType); }
  static RowList<Row> TryGetByItemType(int itemType) { return ByItemType::TryGet(itemType); }
};

template <class Row, int kCfgId>
struct ByTriggerType : GroupKey<Row, kCfgId, &Row::triggerType, "triggerType"> {
  static RowList<Row> GetByTriggerType(int triggerType) { return ByTriggerType::Get(triggerType); }
  static RowList<Row> TryGetByTriggerType(int triggerType) { return ByTriggerType::TryGet(triggerType); }
};

template <class Row, int kCfgId>
struct ByType : GroupKey<Row, kCfgId, &Row::type, "type"> {
  static RowList<Row> GetByType(int type) { return ByType::Get(type); }
  static RowList<Row> TryGetByType(int type) { return ByType::TryGet(type); }
};

template <class Row, int kCfgId>
struct ByWorld : GroupKey<Row, kCfgId, &Row::world, "world"> {
  static RowList<Row> GetByWorld(int world) { return ByWorld::Get(world); }
  static RowList<Row> TryGetByWorld(int world) { return ByWorld::TryGet(world); }
};

}  // namespace vostrel
