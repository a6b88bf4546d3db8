/*
 * Loads configuration tables from files in a test package and checks lookups, error reports,
 * stepped loading and unloading. A table reads its file at the first lookup and answers from
 * memory until it is cleared or unloaded; a load that fails leaves nothing behind. Rows and groups
 * handed out stay valid after that, as they keep their records alive. Several tests swap the file
 * under a table, which takes effect only once the loaded rows are dropped.
 */
#include <climits>
#include <filesystem>
#include <set>

#include <gmock/gmock.h>

#include "config/new_conf_weight_unloader.h"
#include "config/new_tab_conf_reader.h"
#include "config/tables/example_item_tables.h"
#include "config/tables/hero_tables.h"
#include "config/tables/model_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/settings_tables.h"
#include "config/tables/skill_tables.h"
#include "config/tables/text_tables.h"
#include "config/tables/window_tables.h"
#include "engine/base/json.h"
#include "engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;
using Unloader = NewConfWeightUnloader;

struct Host : Component {};

void Start(Routine routine) { StartRoutine(SceneObject::Create("Host")->AddComponent<Host>(), std::move(routine)); }

class Tables : public testing::Test {
 protected:
  /// Stores a model table with the ids 1 to `count`, and returns its size.
  size_t SetModels(int count) {
    // The first line is the header, and the 0 before each id is the row's flag.
    std::string file = "\n";
    for (int id = 1; id <= count; ++id) file += Format("0{0}\n", id);
    package.SetData("Cfg/Model", file);
    return file.size();
  }

  TestPackage package;
  LogCapture log;
};

TEST_F(Tables, EveryTableLoadsARowAndFindsItByEachKey) {
  std::string row = "\n0";
  // This text loads in any of the column types: as an integer it is 123, because underscores are
  // skipped, and as a vector it is (1, 2, 3). Hence the two key values looked up below.
  for (int column = 0; column < 40; ++column) row += "1_2_3\t";
  row += '\n';
  std::set<int> ids;
  size_t keys = 0;
  for (ConfTable& table : NewConfMap::tables()) {
    const TableSchema& schema = table.schema();
    package.SetData(Format("Cfg/{0}", schema.name), row);
    ASSERT_EQ(table.GetAllCfgs()->size(), 1) << schema.name;
    for (size_t key = 0; key < schema.keys.size(); ++key, ++keys) {
      const auto onMiss = ConfTable::OnMiss::Log;
      EXPECT_TRUE(schema.keys[key].text ? table.Find(key, "1_2_3", onMiss) : table.Find(key, 123, onMiss));
    }
    ids.insert(schema.cfgId);
  }
  EXPECT_EQ(ids.size(), 78);
  EXPECT_EQ(keys, 78 + 11);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Tables, IdsFollowFromNames) {
  EXPECT_EQ(AICfgMgr::kCfgId, 270611);
  EXPECT_EQ(BattleGlobalConfigCfgMgr::kCfgId, 78209548);
  EXPECT_EQ(NewConfMap::GetCfgMgrType(9057164), &EffectCfgMgr::table());
  EXPECT_EQ(NewConfMap::GetCfgMgrType(1), nullptr);
  EXPECT_EQ(log.Count("not find id:1 by mapCfg "), 1);
}

TEST_F(Tables, EachFieldIsReadInTheSyntaxOfItsType) {
  package.SetData(
      "Cfg/ItemsEmpty",
      "\n19876543210\t2\t剑\ta\ab\t4\t5,6\tk:v\tTRUE\t8.5\t9.25\tb\ta\t1_2\t1_2,3_4\t14\t1_2\ta:1_2_3\n07\n");
  // The id needs more than 32 bits, and the row's flag 1 turns the \a in the description into a
  // tab.
  const auto item = ItemsEmptyCfgMgr::GetByItemId(9876543210);
  ASSERT_TRUE(item);
  EXPECT_EQ(std::tie(item->itemName, item->itemDesc, item->itemBool, item->itemFloat, item->itemDouble, item->useLevel),
            std::tuple("剑", "a\tb", true, 8.5f, 9.25, 14));
  EXPECT_THAT(item->itemList, ElementsAre(5, 6));
  EXPECT_THAT(item->lstIntPair, ElementsAre(IntPair{1, 2}, IntPair{3, 4}));
  EXPECT_THAT(item->itemVector2, ElementsAre(Vector2{1, 2}));
  EXPECT_THAT(item->itemVector3.Find("a"), testing::Pointee(Vector3{1, 2, 3}));

  // Columns that the row lacks read as zero or empty.
  const auto shortRow = ItemsEmptyCfgMgr::GetByItemId(7);
  ASSERT_TRUE(shortRow);
  EXPECT_EQ(std::tie(shortRow->itemType, shortRow->itemName, shortRow->useLevel), std::tuple(0, "", 0));
  EXPECT_TRUE(shortRow->itemList.empty() && shortRow->itemDict.empty());
}

TEST_F(Tables, RecordsSurviveTheRoundTripThroughAFile) {
  SetRows<RobotCfgMgr>(package, {{.id = 1, .hero = {{{3, {1, 2}}, {4, {}}}}}});
  // These values are easily lost in text: a line feed inside a cell, an empty inner list, and a
  // float that has to come back exactly equal.
  SetRows<GlobalConfigCfgMgr>(
      package, {{.id = "a", .data = "x\ny", .floatData = -0.1f, .twoDimensionalArray = {{7}, {}, {8, 9}}}});
  EXPECT_THAT(RobotCfgMgr::GetById(1)->hero.Find(3), testing::Pointee(ElementsAre(1, 2)));
  const auto setting = GlobalConfigCfgMgr::GetById("a");
  EXPECT_EQ(std::tie(setting->data, setting->floatData), std::tuple("x\ny", -0.1f));
  EXPECT_EQ(setting->twoDimensionalArray, (std::vector<std::vector<int>>{{7}, {}, {8, 9}}));
}

TEST_F(Tables, AFileIsReadOnceAndOnlyGetLogsAMiss) {
  std::filesystem::path file = package.SetData("Cfg/UI", "\n0Login\tUI/Login\n");
  EXPECT_EQ(file.filename(), "61442915a1ba2d6bb1547cde12b34061.bytes");
  EXPECT_EQ(UICfgMgr::GetByAssetName("Login")->assetPath, "UI/Login");
  // With the file gone, the answers below have to come from memory.
  std::filesystem::remove(file);

  EXPECT_FALSE(UICfgMgr::TryGetByAssetName("login") || UICfgMgr::TryGetByIsPreload(1));
  EXPECT_THAT(log.errors(), IsEmpty());
  // The braces must appear in the message as they are and not be taken for a format argument.
  EXPECT_FALSE(UICfgMgr::GetByAssetName("{login}") || UICfgMgr::GetByIsPreload(1));
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("List<UICfg> GetByAssetName Failed:UI.xlsx assetName {login}"),
                                        HasSubstr("List<UICfg> GetByIsPreload Failed:UI.xlsx isPreload 1")));
}

TEST_F(Tables, RowsAndGroupsKeepFileOrderAndOutliveClear) {
  SetRows<ItemsCnCfgMgr>(package, {{5, 2, "sword"}, {1, 3, "sword"}, {9, 2, "Sword"}});
  const auto idsOf = [](const RowList<ItemsCnCfg>& rows) {
    std::vector<int64_t> ids;
    for (const ItemsCnCfg& row : rows) ids.push_back(row.itemId);
    return ids;
  };
  EXPECT_THAT(idsOf(ItemsCnCfgMgr::GetAllCfgs()), ElementsAre(5, 1, 9));
  EXPECT_THAT(idsOf(ItemsCnCfgMgr::GetByItemName("sword")), ElementsAre(5, 1));
  EXPECT_THAT(idsOf(ItemsCnCfgMgr::TryGetByItemName("axe")), IsEmpty());
  RowList<ItemsCnCfg> group = ItemsCnCfgMgr::GetByItemType(2);
  const auto row = ItemsCnCfgMgr::GetByItemId(9);
  // The group and the single lookup refer to the same record.
  EXPECT_EQ(group[1], row);

  SetRows<ItemsCnCfgMgr>(package, {{4, 2, "axe"}});
  EXPECT_THAT(idsOf(ItemsCnCfgMgr::GetByItemType(2)), ElementsAre(4));
  EXPECT_THAT(idsOf(group), ElementsAre(5, 9));
  // With the group released, the row alone keeps its record alive.
  group = {};
  EXPECT_EQ(row->itemName, "Sword");
}

TEST_F(Tables, AFailedLoadServesNoRowAndIsTriedAgain) {
  const std::string firstRows = "\n01\t0\t1\t1\t1\t1\t0_0_0\n02\n";
  const std::pair<std::string, std::string> faults[] = {
      {"03\t0\t1\t1\t1\t1\t0_0\n", "Cfg/Range.txt: row 3: ToVector3 param error.not find '_'"},
      {"02\n", "Cfg/Range.txt: row 3: duplicate key id 2"}};
  // Try forgives a missing row, but not a missing or broken file.
  EXPECT_THROW(RangeCfgMgr::TryGetById(1), DataError);
  // No Clear is needed between the faults: a failed load keeps nothing, so each lookup reads the
  // file again. The good rows 1 and 2 are not served either.
  for (const auto& [third, message] : faults) {
    package.SetData("Cfg/Range", firstRows + third);
    EXPECT_THAT([] { RangeCfgMgr::GetById(1); }, ThrowsMessage<DataError>(message));
    EXPECT_THAT([] { RangeCfgMgr::TryGetById(1); }, ThrowsMessage<DataError>(message));
    EXPECT_THAT([] { RangeCfgMgr::GetAllCfgs(); }, ThrowsMessage<DataError>(message));
  }
  EXPECT_THAT(log.errors(), IsEmpty());
  package.SetData("Cfg/Range", firstRows + "03\n");
  EXPECT_EQ(RangeCfgMgr::GetAllCfgs().size(), 3);
}

TEST_F(Tables, ANumberTooLargeForItsColumnIsLoggedAndReadsAsTheNearestThatFits) {
  const std::string huge = "1" + std::string(308, '0');
  package.SetData("Cfg/Range", "\n01\t" + huge + "\t2.5\t1\t1\t1\t0_" + huge + "_3\n02\t-" + huge + "\n03\t1\n");
  // Each cell that overflows is cut back and logged by itself, and the load goes on, so its
  // neighbours and row 3 keep their values.
  const auto rows = RangeCfgMgr::GetAllCfgs();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0]->rangeType, INT_MAX);
  EXPECT_EQ(rows[0]->rangeSize1, 2.5f);
  // The whole part stops at 2^64 - 1, which a float rounds to 2^64.
  EXPECT_EQ(rows[0]->posOffset, Vector3(0, 18446744073709551615.0f, 3));
  EXPECT_EQ(rows[1]->rangeType, INT_MIN);
  EXPECT_EQ(rows[2]->rangeType, 1);
  const std::string fits =
      ": the number does not fit int, which holds -2147483648 to 2147483647, so it reads as the "
      "nearest value that it holds";
  EXPECT_THAT(log.errors(),
              ElementsAre(HasSubstr("Cfg/Range.txt: row 1: column rangeType \"" + huge + "\"" + fits),
                          HasSubstr("Cfg/Range.txt: row 1: column posOffset \"0_" + huge +
                                    "_3\": the number does not fit: a decimal's whole part holds at most "
                                    "18446744073709551615, so it reads as the nearest value that it holds"),
                          HasSubstr("Cfg/Range.txt: row 2: column rangeType \"-" + huge + "\"" + fits)));
}

TEST_F(Tables, IdsAreFoundInAnyOrderAndWithAnyGaps) {
  struct Case {
    std::vector<int> ids;
    std::vector<int> absent;
  };
  // The ids run without gaps, start elsewhere and out of order, jump to a million, go below zero,
  // and span the whole int range, where the difference of the two ends no longer fits an int. The
  // absent ids lie in the gaps or just beyond the ends.
  const Case cases[] = {
      {{1, 2, 3}, {0, 4, -1}},
      {{5, 3, 4, 6}, {2, 7}},
      {{1, 2, 1'000'000, 3}, {4, 999'999, 1'000'001}},
      {{-3, -1, 0, 7}, {-2, 1, 8}},
      {{INT_MAX, INT_MIN, 0}, {INT_MAX - 1, INT_MIN + 1}},
  };
  for (const auto& [ids, absent] : cases) {
    std::string file = "\n";
    for (const int id : ids) file += Format("0{0}\tpath{0}\n", id);
    package.SetData("Cfg/Model", file);
    // Storing a new file does not drop the rows already loaded.
    ModelCfgMgr::Clear();
    for (const int id : ids) EXPECT_EQ(ModelCfgMgr::GetById(id)->assetPath, Format("path{0}", id)) << file;
    for (const int id : absent) EXPECT_FALSE(ModelCfgMgr::TryGetById(id)) << id << " in " << file;
  }
  EXPECT_THAT(log.errors(), IsEmpty());

  // The repeat comes in a run without gaps, after a jump to 500, and on the far id itself.
  const std::pair<const char*, const char*> duplicates[] = {
      {"\n01\n02\n01\n", "Cfg/Model.txt: row 3: duplicate key id 1"},
      {"\n01\n0500\n01\n", "Cfg/Model.txt: row 3: duplicate key id 1"},
      {"\n01\n0500\n02\n0500\n", "Cfg/Model.txt: row 4: duplicate key id 500"},
  };
  for (const auto& [file, message] : duplicates) {
    package.SetData("Cfg/Model", file);
    ModelCfgMgr::Clear();
    EXPECT_THAT([] { ModelCfgMgr::TryGetById(1); }, ThrowsMessage<DataError>(message));
  }
}

TEST_F(Tables, TheSteppedReadTakesFiveHundredRowsAFrame) {
  SetModels(1200);
  int rows = 0;
  size_t size = 0;
  // Starting the routine runs its first step at once, so 500 rows are read before a frame passes.
  Start(NewTabConfReader::ReadConfEnumerator(
      "Cfg/Model.txt", [&](const ConfRow&) { ++rows; }, size));
  for (const int expected : {500, 1000, 1200, 1200}) {
    EXPECT_EQ(rows, expected);
    RunFrames(1);
  }
}

TEST_F(Tables, TheSteppedLoadCommitsOnlyAWholeTable) {
  package.SetData("Cfg/Model", "\n01\n01\n");
  Start(ModelCfgMgr::GetAllCfgsIEnumerator());
  RunFrames(5);
  // The stepped load logs the error that a direct lookup would raise.
  EXPECT_EQ(log.Count("duplicate key id 1"), 1);

  const size_t size = SetModels(1200);
  Start(ModelCfgMgr::GetAllCfgsIEnumerator());
  RunFrames(1);
  // By now 1000 of the 1200 rows are read, and a table in that state must not count as loaded.
  EXPECT_FALSE(ModelCfgMgr::table().loaded());
  RunFrames(5);
  ASSERT_TRUE(ModelCfgMgr::table().loaded());
  EXPECT_EQ(ModelCfgMgr::GetAllCfgs().size(), 1200);
  EXPECT_EQ(Unloader::GetConfSizeNum(ModelCfgMgr::kCfgId), size);
}

TEST_F(Tables, ALookupDuringASteppedLoadKeepsItsRows) {
  SetModels(1200);
  Start(ModelCfgMgr::GetAllCfgsIEnumerator());
  // The lookup does not wait for the routine: it loads the table at once. The routine must then
  // leave these rows in place, or later lookups would return different records from the one held
  // here.
  const auto last = ModelCfgMgr::GetById(1200);
  RunFrames(5);
  EXPECT_EQ(ModelCfgMgr::GetById(1200), last);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Tables, AFileAboveTwoMebibytesIsReportedAndTheFirstSizeKept) {
  constexpr size_t kLimit = 2097152;
  for (const size_t size : {kLimit, kLimit + 1}) {
    package.SetData("Cfg/Text", std::string(size - 1, 'h') + "\n");
    TextCfgMgr::Clear();
    // The whole file is one header line, so it has an exact size and no rows.
    EXPECT_TRUE(TextCfgMgr::GetAllCfgs().empty());
    // The difference is 0 at the limit and 1 above it, which is also the number of log entries
    // expected.
    EXPECT_EQ(log.Count("Cfg/Text.txt: 当前配置内存大于2M，建议优化配置"), size - kLimit);
    // The second load does not replace the size noted by the first.
    EXPECT_EQ(Unloader::GetConfSizeNum(TextCfgMgr::kCfgId), kLimit);
  }
  EXPECT_EQ(Unloader::GetConfSizeNum(5), 0);
  EXPECT_EQ(log.Count("not find confSizeNum on the _mapConfSizeFactor where is Id:5"), 1);
}

TEST_F(Tables, APassUnloadsWhatScoresAboveTheLimit) {
  SetModels(1);
  // The file itself has only a few bytes; this makes the score reckon with 1 MiB.
  Unloader::UpdateConfSizeFactor(ModelCfgMgr::kCfgId, 1 << 20);
  // Only the lookups of a table in this mode count; this one stands for the model table.
  TableSchema schema = ModelCfgMgr::table().schema();
  schema.loadMode = ConfLoadMode::Weight;
  ConfTable weighted(schema);
  const auto survives = [](double now) {
    // The lookup loads the table again if an earlier pass unloaded it, so the result speaks for
    // this pass alone.
    ModelCfgMgr::GetById(1);
    Unloader::Update(now);
    return ModelCfgMgr::table().loaded();
  };

  // These 245 uses stay within the limit at 301, and one more exceeds it. A pass needs more than
  // 300 seconds since the last: 601 is exactly 300 on, so nothing happens, while 602 unloads the
  // table. At 903 the next pass finds no new uses, and the reloaded table stays.
  for (int use = 0; use < 245; ++use) weighted.GetAllCfgs();
  EXPECT_TRUE(survives(301));
  weighted.GetAllCfgs();
  EXPECT_TRUE(survives(601));
  EXPECT_FALSE(survives(602));
  EXPECT_TRUE(survives(903));
}

}  // namespace
}  // namespace vostrel
