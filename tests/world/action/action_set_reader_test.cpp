/*
 * Feeds XML text to the action set reader and checks the sets, properties and log lines that come
 * out. FileOf and SetWith wrap fragments so that a case shows just the part it is about.
 * Incomplete actions and odd scalar values are tolerated, while broken structure or array elements
 * throw DataError. The last test goes through battle start-up, where the listed files fill the
 * library that ActionMgr looks up.
 */
#include "world/action/action_set_reader.h"

#include <gmock/gmock.h>

#include "config/tables/skill_tables.h"
#include "engine/base/json.h"
#include "engine/math/color.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "world/action/action.h"
#include "world/action/action_mgr.h"
#include "world/action/action_properties.h"
#include "world/battle/btle_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

std::string FileOf(const std::string& sets) { return "<skill_action>" + sets + "</skill_action>"; }

std::string SetWith(const std::string& properties) {
  return FileOf(R"(<action_set name="S" type="AST_ACT"><action type="A">)" + properties + "</action></action_set>");
}

TEST(ActionSetReader, SortsActionsAndPassesOverWhatIsIncomplete) {
  const LogCapture log;
  // The actions come out by start time, not in file order. "soon" and "nan" both count as 0, and
  // the tie keeps First before Second; a NaN left in the data would break the ordering. Flags
  // ignore case and outer spaces, but "yes" is not true.
  const auto sets = ReadActionSets("hero", FileOf(R"(
    <action_set name="Slash" type="AST_ACT">
      <action type="Late" start_time="0.5" stop_when_cancel=" TRUE " create_when_canceled="yes"/>
      <action start_time="0.1"/>
      <action type="First" start_time="soon" create_when_canceled="true"/>
      <action type="Second" start_time="nan"/>
    </action_set>
    <action_set name="Empty" type="AST_ACT"/>
    <other/>
    <action_set name="Glow" type="ast_act"><action/></action_set>)"));

  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].ASType(), ActionSetType::AST_ACT);
  std::vector<std::tuple<std::string, float, bool, bool>> read;
  for (const ActionData& action : sets[0].actionDataList)
    read.emplace_back(action.nodeName, action.realStartTime, action.stopWhenCancel, action.createWhenCanceled);
  EXPECT_THAT(read, ElementsAre(std::tuple("First", 0, false, true), std::tuple("Second", 0, false, false),
                                std::tuple("Late", 0.5f, true, false)));
  // Glow stays although its one action is dropped for lack of a type, whereas Empty, with no
  // action node, vanishes without a log line. The lower-case "ast_act" does not match and falls
  // back to AST_STATUS.
  EXPECT_EQ(sets[1].Name(), "Glow");
  EXPECT_EQ(sets[1].ASType(), ActionSetType::AST_STATUS);
  EXPECT_THAT(sets[1].actionDataList, IsEmpty());
  EXPECT_THAT(log.errors(), ElementsAre(EndsWith("[ActionMgr] Action Node:hero->Slash type is null！"),
                                        EndsWith("Action Node:hero->Glow type is null！")));
}

TEST(ActionSetReader, KnowsWhatEachRegisteredActionTypeReads) {
  // A new action type that reads properties changes this count, and it has to be registered in the
  // pool as well.
  ASSERT_EQ(ActionTypesWithProperties().size(), 13u);
  for (const std::string_view type : ActionTypesWithProperties()) {
    EXPECT_TRUE(ActionPool::IsKnown(type)) << type;
    EXPECT_FALSE(ActionPropertiesOf(type).empty()) << type;
  }
  EXPECT_FALSE(ActionPool::IsKnown("ActionAtack"));
  EXPECT_TRUE(ActionPropertiesOf("ActionAtack").empty());
}

TEST(ActionSetReader, StoresPropertiesByNameAndType) {
  const LogCapture log;
  // One name can hold a value per ctype, and the type of the default passed to Get selects among
  // them. Within a type the last value wins, so -7 replaces 3. In the vector "1,x,3,4" the
  // unreadable part becomes 0 and the fourth is ignored, giving {1, 0, 3}.
  const auto sets = ReadActionSets("hero", SetWith(R"(
    <property name="v" ctype="string" value=" a&amp;b "/>
    <property name="v" ctype="int" value="3"/><property name="v" ctype="int" value="-7"/>
    <property name="v" ctype="float" value="0.25"/>
    <property name="v" ctype="bool" value="True"/>
    <property name="v" ctype="vector3" value="1,x,3,4"/>
    <property name="v" ctype="color" value="1 0.5 0 1"/>
    <property name="v" ctype="int_array" value=" 1,2 "/>
    <property name="v" ctype="float_array" value="0.5"/>
    <property name="v" ctype="string_array" value=" a, b "/>
    <property name="bad" ctype="int" value="1.5"/>
    <property name="bad" ctype="vector3" value="1,2"/>
    <property name="bad" ctype="color" value="1,0,0,1"/>
    <property name="bad" ctype="@" value="a remark"/>
    <property name="bad"/>)"));

  const ActionData& action = sets.at(0).actionDataList.at(0);
  EXPECT_EQ(action.Get("v", ""), " a&b ");
  EXPECT_EQ(action.Get("v", 0), -7);
  EXPECT_EQ(action.Get("v", 0.0f), 0.25f);
  EXPECT_TRUE(action.Get("v", false));
  EXPECT_EQ(action.Get("v", Vector3()), (Vector3{1, 0, 3}));
  EXPECT_EQ(action.Get("v", Color()), (Color{1, 0.5f, 0, 1}));
  EXPECT_THAT(action.Get("v", std::vector<int>()), ElementsAre(1, 2));
  EXPECT_THAT(action.Get("v", std::vector<float>()), ElementsAre(0.5f));
  // The list is trimmed as a whole and then split at the commas, so the space before b survives.
  EXPECT_THAT(action.Get("v", std::vector<std::string>()), ElementsAre("a", " b"));
  // An unreadable int is stored as 0 and hides the default 9, but a bad vector or colour is not
  // stored, so the default comes back. The "@" entry and the colour leave no log line; the second
  // error comes from the property without a ctype.
  EXPECT_EQ(action.Get("bad", 9), 0);
  EXPECT_EQ(action.Get("bad", Vector3::kUp), Vector3::kUp);
  EXPECT_EQ(action.Get("bad", Color::kWhite), Color::kWhite);
  EXPECT_THAT(log.errors(), ElementsAre(EndsWith("Action Property Error:S->S-->name:bad, value:1,2"),
                                        EndsWith("[ActionDataPropertyParser] action property type is unknow：")));
}

TEST(ActionSetReader, RefusesMalformedFiles) {
  // Unlike single numbers, an array element that is empty or unreadable refuses the whole file.
  for (const std::string& text : {
           std::string("<skill_action><action_set></skill_action>"),
           FileOf("") + FileOf(""),
           FileOf(R"(<action_set type="AST_ACT"/>)"),
           FileOf(R"(<action_set name="S"/>)"),
           SetWith(R"(<property name="v" ctype="int_array" value="1,,2"/>)"),
           SetWith(R"(<property name="v" ctype="float_array" value="x"/>)"),
       }) {
    EXPECT_THROW(ReadActionSets("hero", text), DataError) << text;
  }
  // A byte order mark, a declaration, a trailing comment and a foreign root are accepted and give
  // no sets.
  EXPECT_THAT(ReadActionSets("hero", "\xEF\xBB\xBF<?xml version=\"1.0\"?><other/><!-- the end -->\n"), IsEmpty());
}

TEST(ActionSetLibrary, StartUpReadsTheListedFilesAndTheFirstOfANameWins) {
  const TestPackage package;
  SetRows<BattleGlobalConfigCfgMgr>(
      package, {{.id = "ActionSetFiles", .strArrData = {"Ast/b", "Ast/none", "Ast/empty", "Ast/a"}}});
  package.SetData("Ast/b", FileOf(R"(<action_set name="S" type="AST_STATUS"><action type="A"/></action_set>)"));
  package.SetData("Ast/empty", "");
  package.SetData("Ast/a", SetWith(""));
  const LogCapture log;
  // Files are read in the order of the row, so S comes from Ast/b and the later one in Ast/a is
  // reported. The absent and the empty file are passed over without an error.
  BtleMgr::InitBtle();

  ASSERT_TRUE(ActionMgr::GetActionSetData("S"));
  EXPECT_EQ(ActionMgr::GetActionSetData("S")->ASType(), ActionSetType::AST_STATUS);
  EXPECT_FALSE(ActionMgr::GetActionSetData("s"));
  EXPECT_THAT(log.errors(), ElementsAre(EndsWith("ActionSet:Ast/a-->S name is repeat!")));
}

}  // namespace
}  // namespace vostrel
