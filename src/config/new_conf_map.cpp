#include "config/new_conf_map.h"

#include <array>
#include <stdexcept>

#include <boost/pfr/core.hpp>

#include "config/columns.h"
#include "config/new_byte_converter.h"
#include "config/tables/buff_tables.h"
#include "config/tables/equipment_tables.h"
#include "config/tables/example_item_tables.h"
#include "config/tables/guide_tables.h"
#include "config/tables/hero_tables.h"
#include "config/tables/model_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/reward_tables.h"
#include "config/tables/scene_tables.h"
#include "config/tables/settings_tables.h"
#include "config/tables/shop_tables.h"
#include "config/tables/skill_tables.h"
#include "config/tables/slot_tables.h"
#include "config/tables/task_tables.h"
#include "config/tables/text_tables.h"
#include "config/tables/window_tables.h"
#include "config/tables/world_tables.h"
#include "core/log/log.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

[[gnu::cold, gnu::noinline]] void ReportOverflow(const ConfRow& cells, int column, std::string_view name,
                                                 std::string_view fault) {
  Log::Err("{0}: row {1}: column {2} \"{3}\": {4}, so it reads as the nearest value that it holds", cells.fileName(),
           cells.rowNumber(), name, cells.GetFieldByteRange(column), fault);
}

/// A cell that holds a number too large for its column: what a content maker would expect of it, with a line.
template <class Field>
[[gnu::cold, gnu::noinline]] Field ReadSaturated(const ConfRow& cells, int column, std::string_view name) {
  const NewByteConverter::Saturating saturating;
  Field value = NewByteConverter::To<Field>(cells.GetFieldByteRange(column));
  ReportOverflow(cells, column, name, NewByteConverter::TakeOverflow());
  return value;
}

// Shared by all columns of a type. Left to itself the compiler runs out of room for inlining in this file, and then
// calls even the smallest helper. A cell that holds a number too large for its column raises, and only then is it read
// again, so that the usual cell pays for no check of a note.
template <class Field>
[[gnu::noinline, gnu::flatten]] Field ReadCell(const ConfRow& cells, int column, const std::string_view* names) {
  try {
    return NewByteConverter::To<Field>(cells.GetFieldByteRange(column));
  } catch (const NumberOverflow&) {
    return ReadSaturated<Field>(cells, column, names[column]);
  }
}

template <class Row>
constexpr auto kColumnNames = []<size_t... kColumns>(std::index_sequence<kColumns...>) {
  return std::array<std::string_view, sizeof...(kColumns)>{column_detail::FieldName<Row, kColumns>()...};
}(std::make_index_sequence<boost::pfr::tuple_size_v<Row>>());

/// Makes a row in place, each field from the cell at its position. The field's type picks the cell syntax.
template <class Row>
void FillCsCfg(void* place, const ConfRow& cells) {
  [&]<size_t... kColumns>(std::index_sequence<kColumns...>) {
    new (place) Row{ReadCell<boost::pfr::tuple_element_t<kColumns, Row>>(cells, kColumns, kColumnNames<Row>.data())...};
  }(std::make_index_sequence<boost::pfr::tuple_size_v<Row>>());
}

template <class Row>
void DestroyRow(const void* row) {
  static_cast<const Row*>(row)->~Row();
}

template <class Mgr, class Row = typename Mgr::Row>
TableSchema SchemaOf() {
  return {Mgr::kCfgId, Mgr::kName,     Mgr::kWorkbook,  Mgr::keyColumns(),
          sizeof(Row), FillCsCfg<Row>, DestroyRow<Row>, ColumnsOf<Row>};
}

template <class... Mgrs>
struct TableList {
  ConfTable tables[sizeof...(Mgrs)] = {ConfTable(SchemaOf<Mgrs>())...};
};

using AllTables =
    TableList<AICfgMgr, ActionCfgMgr, ActivityCfgMgr, AdvertCfgMgr, AmmoCfgMgr, AmmoGroupCfgMgr, AppearanceCfgMgr,
              AttackBuffCfgMgr, BannerPreviewCfgMgr, BattleGlobalConfigCfgMgr, BuffCfgMgr, BuildingsCfgMgr, CardCfgMgr,
              CardGroupCfgMgr, CurrencyCfgMgr, DamageCfgMgr, DropCfgMgr, DropGroupCfgMgr, EffectCfgMgr, ElementCfgMgr,
              EquipCfgMgr, EquipGroupCfgMgr, EquipSortCfgMgr, EventRankCfgMgr, EventScoreCfgMgr, FunctionUnlockCfgMgr,
              GameSetCfgMgr, GlobalConfigCfgMgr, GmCfgMgr, GuideCfgMgr, GuideTriggerCfgMgr, HelpCfgMgr, HeroCfgMgr,
              HeroLevelCfgMgr, IconSizeCfgMgr, InstanceCfgMgr, ItemCfgMgr, ItemsCnCfgMgr, ItemsEmptyCfgMgr,
              ItemsEnCfgMgr, MapPosCfgMgr, ModelCfgMgr, ObjectCfgMgr, ObjectLvCfgMgr, OtherAssetsCfgMgr, PointsCfgMgr,
              PropertyCfgMgr, RandomNameCfgMgr, RangeCfgMgr, ResourceCfgMgr, RewardCfgMgr, RobotCfgMgr, SceneCfgMgr,
              SceneResCfgMgr, ScheduleCfgMgr, ServersCfgMgr, ShopCfgMgr, SignInCfgMgr, SkillCfgMgr, SlotCfgMgr,
              SlotEventCfgMgr, SlotShapeCfgMgr, SoundCfgMgr, SpinCfgMgr, StoreStyleCfgMgr, SystemMailCfgMgr,
              SystemtipsCfgMgr, TaskCfgMgr, TextCfgMgr, TrapCfgMgr, TriggerCfgMgr, UICfgMgr, UIControllerCfgMgr,
              UIFxCfgMgr, UIHomeMenuCfgMgr, UIMiscCfgMgr, UIPreviewCfgMgr, WorldCfgMgr>;

}  // namespace

std::span<ConfTable> NewConfMap::tables() { return Immortal<AllTables>().tables; }

ConfTable* NewConfMap::GetCfgMgrType(int cfgId) {
  for (ConfTable& table : tables()) {
    if (table.schema().cfgId == cfgId) return &table;
  }
  Log::Err("not find id:{0} by mapCfg ", cfgId);
  return nullptr;
}

ConfTable& NewConfMap::Require(int cfgId) {
  ConfTable* table = GetCfgMgrType(cfgId);
  if (!table) throw std::logic_error("a table manager is missing from NewConfMap");
  return *table;
}

}  // namespace vostrel
