/*
 * Runs the built vostrel-pack tool on small source trees and checks its exit status, what it
 * prints and whether a package folder comes to exist. PackChecks writes a tree that packs without
 * a warning, and BattleChecks adds tables, action sets and an AI set that refer to one another. In
 * the tests of mistakes a case saves the files it spoils, packs, and puts them back, so that the
 * next one starts from a sound tree. Expected lines and columns are counted in the text constants
 * here, so a change to their layout moves those numbers.
 */
#include <filesystem>
#include <functional>
#include <map>

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "support/folders.h"
#include "support/shell.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace std::string_literals;

constexpr std::string_view kPanel = R"({
  "name": "Dialog", "layer": "UI", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Title", "components": [
      {"type": "MeshText", "text": "Hi", "fontSize": 20, "color": "#F6EFDD", "alignment": "MiddleCenter"}
    ]}
  ]
})";

// Changes the first match alone. When `from` is not found, find gives npos and
// std::string::replace throws std::out_of_range, so an edit that no longer fits its text fails the
// test instead of leaving the tree sound unnoticed.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced(text);
  return replaced.replace(replaced.find(from), from.size(), to);
}

/// A sound tree, which each case spoils in one file.
class PackChecks : public testing::Test {
 protected:
  PackChecks() {
    folder.Write("src/builtin/VersionTag.txt", R"({"version": 1, "resVersion": 1, "resDir": "game"})");
    folder.Write("src/builtin/Internal/Env/env.json", R"({"TextFileRTRD": "bin"})");
    // The first character of a row is a flag and not part of the id: "0ok" is the row whose id is
    // ok. The header has no flag.
    folder.Write("src/data/Cfg/Text.txt", "id\tdesc_cn\tdesc_en\n0ok\t确定\tOK\n0no\t取消\tCancel\n");
    folder.Write("src/data/LuaScript/main.lua", "local x = 1\nreturn x\n");
    folder.Write("src/bundles/UI/Panel.bundle/Panel.json", kPanel);
  }

  // The tool runs inside the folder with relative paths, so its messages name files as src/... and
  // can be compared whatever the temporary folder is called. The quotes keep a path with spaces in
  // one piece.
  Outcome Build() const {
    return RunShell("cd '" + folder.path() + "' && '" + BuildFolder() + "/bin/vostrel-pack' build src out");
  }

  TempFolder folder;
};

TEST_F(PackChecks, TheSoundTreeIsWrittenWithOneLine) {
  // The pattern has to match the whole output, so a warning before this line would fail the test
  // too. The two data files are Text.txt and main.lua, and the size may be 1 or 2 KiB.
  EXPECT_THAT(Build(), testing::FieldsAre(0, testing::MatchesRegex("vostrel-pack: wrote out: 2 data files, 1 bundle, 2 "
                                                                   "built-in resources; [12] KiB\n")));
  EXPECT_TRUE(fs::exists(folder / "out/.vostrel-package"));
}

// An error gives status 1 and leaves no package, while a warning gives status 0 and the package is
// written all the same.
TEST_F(PackChecks, EachMistakeIsToldWithItsFileAndPlace) {
  struct Case {
    std::string file, content;
    int status;
    std::string line;
  };
  const std::string text = "src/data/Cfg/Text.txt";
  const std::string panel = "src/bundles/UI/Panel.bundle/Panel.json";
  const Case cases[] = {
      {"src/data/Cfg/Effect.txt",
       "id\tmemo\tpath\tname\tdelay\ttime\tscale\n01\t\t\t\t0\t0\t1_1_1\t\t\t\t\n02\t\t\t\t0\t0\t1,1,1\t\t\t\t\n", 1,
       "error: src/data/Cfg/Effect.txt:3: column scale \"1,1,1\": ToVector3 param error.not find '_'"},
      {"src/data/Cfg/Action.txt", "id\tpriority\tactions\n01\t1\tidle:Idle,idle:Rest\n", 1,
       "error: src/data/Cfg/Action.txt:2: column actions \"idle:Idle,idle:Rest\": duplicate key idle in a dictionary "
       "cell"},
      {"src/data/Cfg/Damage.txt",
       "id\tdmgType\tbastAttrType\tpercentVal\tfixVal\n01\t1\t0\t1.5\t2147483647\t\t\t\t\t\t\t\t\n02\t1\t0\t1.5\t1" +
           std::string(308, '0') + "\t\t\t\t\t\t\t\t\n",
       1,
       "error: src/data/Cfg/Damage.txt:3: column fixVal \"1" + std::string(308, '0') +
           "\": the number does not fit int, which holds -2147483648 to 2147483647"},
      {"src/data/Cfg/Range.txt", "id\trangeType\n01\t0\t-1" + std::string(20, ' ') + ".5\t\t\t\t\n", 1,
       "error: src/data/Cfg/Range.txt:2: column rangeSize1 \"-1" + std::string(20, ' ') +
           ".5\": the number does not fit: a decimal's whole part holds at most 18446744073709551615"},
      {text, "id\tdesc_cn\tdesc_en\n0ok\t确定\tOK\n0no\t取消\tCancel\n0ok\t好\tFine\n", 1,
       "error: src/data/Cfg/Text.txt:4: column id \"ok\": duplicate key id ok, as on line 2"},
      {text, "id\tdesc_cn\tdesc_en\n0ok\t确定\n", 0,
       "warning: src/data/Cfg/Text.txt:2: the row has 2 cells and TextCfg has 3 columns, so column desc_en and those "
       "after it are read as empty"},
      {text, "id\tdesc_cn\tdesc_en\n0ok\t\t确定\tOK\n", 0,
       "warning: src/data/Cfg/Text.txt:2: the row has 4 cells and TextCfg has 3 columns, so the cell \"OK\" and those "
       "after it are ignored; is there a stray tab?"},
      {"src/data/Cfg/Quests.txt", "id\tgoal\n01\tslay\n", 0,
       "warning: src/data/Cfg/Quests.txt: names no table, so the client never reads it; scripts keep their own data as "
       "Lua modules, since the tables are for native code only"},
      {text, "id\tdesc_cn\tdesc_en", 1, "error: src/data/Cfg/Text.txt:1: the table has no header line"},
      {"src/data/LuaScript/main.lua", "local x =\nreturn x\n", 1,
       "error: src/data/LuaScript/main.lua:2: unexpected symbol near 'return'"},
      {"src/builtin/VersionTag.txt", R"({"version": 1, "resVersion": 1, "resdir": "game"})", 1,
       "error: src/builtin/VersionTag.txt: \"resdir\" is not read by the client, which knows only version, resVersion, "
       "httpsAddress, resDir, packageName, versionFlag, buildTime"},
      {"src/builtin/VersionTag.txt", R"({"version": "1"})", 1,
       "error: src/builtin/VersionTag.txt: version: expected a number"},
      {"src/builtin/VersionTag.txt", "{\"version\": 1}\0garbage"s, 1,
       "error: src/builtin/VersionTag.txt: parse error at line 1, column 15: a NUL byte, which JSON holds only as "
       "\\u0000 in a text"},
      {"src/builtin/Internal/Env/env.json", "{\"TextFileRTRD\": \"bin\"}\0{\"TextFileRTRD\": \"x\"}"s, 1,
       "builtin/Internal/Env/env.json: not valid JSON"},
      {"src/builtin/Internal/Env/env.json", R"({"TextFileRTRD": "bin", "foo\u0000bar": 1})", 1,
       "error: src/builtin/Internal/Env/env.json: \"foo\\u0000bar\" is not read by the client, which knows only "
       "LaunchUI, LaunchText, LuaScriptRootDir, BindingScriptRootDir, UIAtlasPath, TextFileRTRD, ABEncryptKey, LogKey, "
       "ABFileOffset, isDebug"},
      {"src/builtin/Internal/Env/env.json", R"({"TextFileRtrd": "bin"})", 1,
       "error: src/builtin/Internal/Env/env.json: \"TextFileRtrd\" is not read by the client, which knows only "
       "LaunchUI, LaunchText, LuaScriptRootDir, BindingScriptRootDir, UIAtlasPath, TextFileRTRD, ABEncryptKey, LogKey, "
       "ABFileOffset, isDebug"},
      {panel, Replaced(kPanel, "Canvas", "Canvass"), 1,
       "error: " + panel + ": object \"Dialog\", component Canvass, field type: there is no component \"Canvass\""},
      {panel, Replaced(kPanel, "\"text\"", "\"txt\""), 1,
       "error: " + panel + ": object \"Dialog/Title\", component MeshText, field txt: there is no such field"},
      {panel, Replaced(kPanel, "\"text\"", R"("foo\u0000bar")"), 1,
       "error: " + panel +
           ": object \"Dialog/Title\", component MeshText, field foo\\u0000bar: there is no such field"},
      {panel, std::string(kPanel) + "\0garbage"s, 1,
       "bundles/UI/Panel.bundle/Panel.json: parse error at line 8, column 2: a NUL byte, which JSON holds only as "
       "\\u0000 in a text"},
      {panel, Replaced(kPanel, "20", "\"20\""), 1,
       "error: " + panel + ": object \"Dialog/Title\", component MeshText, field fontSize: expected a number"},
      {panel, Replaced(kPanel, "MiddleCenter", "Centre"), 1,
       "error: " + panel +
           ": object \"Dialog/Title\", component MeshText, field alignment: expected one of "
           "UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, "
           "LowerRight"},
      {panel, Replaced(kPanel, "#F6EFDD", "#3A27G8"), 1,
       "error: " + panel +
           ": object \"Dialog/Title\", component MeshText, field color: expected a colour such as "
           "\"#RRGGBB\""},
      {"src/bundles/UI/Panel.bundle/photo.jpg", "\xFF\xD8\xFF", 1,
       "error: src/bundles/UI/Panel.bundle/photo.jpg: unknown kind of asset \".jpg\""},
  };
  for (const auto& [file, content, status, line] : cases) {
    // Empty when the sound tree has no such file, as with Effect.txt, which tells the end of the
    // loop whether to restore the file or to delete it.
    const std::optional<std::string> sound = ReadFile(folder / file);
    folder.Write(file, content);
    const Outcome outcome = Build();
    EXPECT_EQ(outcome.status, status) << line;
    // The line break after the message pins its end, so extra words there fail the case. Its start
    // is pinned as well, by the tool's name before it.
    EXPECT_THAT(outcome.output, HasSubstr("vostrel-pack: " + line + "\n")) << outcome.output;
    EXPECT_EQ(fs::exists(folder / "out"), status == 0) << line;
    // A package left by a case with a mere warning would make the next case, which expects an
    // error, find an output folder.
    fs::remove_all(folder / "out");
    if (sound) {
      folder.Write(file, *sound);
    } else {
      // Left in place, a file that the case added would bring its own error or warning into all
      // the cases after it.
      fs::remove(folder / file);
    }
  }
}

/// A row of `count` cells, empty but for those given by their column.
std::string Row(int count, std::initializer_list<std::pair<int, std::string>> cells) {
  // Columns count from 0 and must lie below `count`, since the index into the vector is not
  // checked.
  std::vector<std::string> row(count);
  for (const auto& [column, cell] : cells) row[column] = cell;
  // This is the row's flag, which stands right before the first cell with no tab between. Row(5,
  // {{0, "1"}, {1, "21"}, {2, "7000"}}) thus starts with 01 and has four tabs, the last two cells
  // being empty.
  std::string line = "0";
  for (int i = 0; i < count; ++i) line.append(i == 0 ? "" : "\t").append(row[i]);
  return line + "\n";
}

// Messages point into this text by line and column, so its line breaks and indents matter. The
// first property of Strike is at 4:7 and that of Lay at 10:7. The property of Shoot is at 14:32,
// after four spaces and a tag of 27 characters.
constexpr std::string_view kActionSets = R"(<skill_action>
  <action_set name="Strike" type="AST_ACT">
    <action type="ActionAttack" start_time="0.3">
      <property name="rangeID" ctype="int" value="1"/>
      <property name="times" ctype="int" value="1"/>
    </action>
  </action_set>
  <action_set name="Lay" type="AST_ACT">
    <action type="ActionTrap">
      <property name="trap_id" ctype="int" value="1"/>
    </action>
  </action_set>
  <action_set name="Shoot" type="AST_ACT">
    <action type="ActionShoot"><property name="ammo_group" ctype="int" value="1"/></action>
  </action_set>
</skill_action>
)";

// The node inside the sequence starts at 4:7. When a case puts a child into an IsMoveable node
// there, the child is at 4:31, after six spaces and a tag of 24 characters.
constexpr std::string_view kAI = R"(<behaviors>
  <ai_set name="StaticAtkAI">
    <node type="SequenceNode">
      <node type="TryCastSkill"/>
    </node>
  </ai_set>
</behaviors>
)";

/// A tree with a fight: skill 1 lays trap 1, whose hero 21 strikes with skill 2, and skill 3 shoots ammo 1. Damage 1
/// casts nothing.
class BattleChecks : public PackChecks {
 protected:
  BattleChecks() {
    // Both settings name their file below src/data and without the extension, so "Battle/sets" is
    // the sets.xml written next. The list of action set files is read from column 4, the AI file
    // from column 1.
    folder.Write("src/data/Cfg/BattleGlobalConfig.txt", "id\n" + Row(5, {{0, "ActionSetFiles"}, {4, "Battle/sets"}}) +
                                                            Row(5, {{0, "AIFile"}, {1, "Battle/ai"}}));
    folder.Write("src/data/Battle/sets.xml", kActionSets);
    folder.Write("src/data/Battle/ai.xml", kAI);
    folder.Write("src/data/Cfg/Range.txt", "id\n" + Row(7, {{0, "1"}, {2, "1"}, {6, "0_0_0"}}));
    folder.Write("src/data/Cfg/Trap.txt", "id\n" + Row(5, {{0, "1"}, {1, "21"}, {2, "7000"}}));
    // Column 15 names the action set that a skill plays. Through it a skill reaches the properties
    // of that set, and from there the trap, ammo or damage.
    folder.Write("src/data/Cfg/Skill.txt", "id\n" + Row(21, {{0, "1"}, {15, "Lay"}}) +
                                               Row(21, {{0, "2"}, {15, "Strike"}}) +
                                               Row(21, {{0, "3"}, {15, "Shoot"}}));
    // Row 2101 is what gives hero 21 its skill, in column 4. Changing that single cell is enough
    // to close a loop through the trap.
    folder.Write("src/data/Cfg/HeroLevel.txt", "levelId\n" + Row(13, {{0, "2101"}, {4, "2"}}));
    folder.Write("src/data/Cfg/AmmoGroup.txt", "id\n" + Row(8, {{0, "1"}, {1, "1"}}));
    folder.Write("src/data/Cfg/Ammo.txt", "id\n" + Row(27, {{0, "1"}, {16, "0_0_0"}}));
    folder.Write("src/data/Cfg/Damage.txt", "id\n" + Row(13, {{0, "1"}, {1, "1"}}));
  }

  // `from` has to stand in the file at the moment of the edit, since Replaced throws otherwise.
  // Edits of a case are made in the order in which they are listed.
  struct Change {
    std::string file, from, to;
  };

  /// The edits by which skill 2 strikes with damage 1, whose hit casts `hitSkill`, with sets that do not end each
  /// other when `isStatus`.
  static std::vector<Change> HitsCast(int hitSkill, bool isStatus, const std::string& cdTime = "") {
    // The rows to be replaced have to equal those written by the constructor, cell for cell, so
    // both places change together. Column 9 of a damage is its hitSkill. Column 13 of a skill is
    // its cooldown and column 19 the damage that it deals. With hitSkill 2, skill 2 casts itself
    // again on each hit.
    std::vector<Change> edits{{"src/data/Cfg/Damage.txt", Row(13, {{0, "1"}, {1, "1"}}),
                               Row(13, {{0, "1"}, {1, "1"}, {9, std::to_string(hitSkill)}})},
                              {"src/data/Cfg/Skill.txt", Row(21, {{0, "2"}, {15, "Strike"}}),
                               Row(21, {{0, "2"}, {13, cdTime}, {15, "Strike"}, {19, "1"}})}};
    if (isStatus)
      edits.push_back({"src/data/Battle/sets.xml", R"("Strike" type="AST_ACT")", R"("Strike" type="AST_STATUS")"});
    return edits;
  }

  // The file must exist already, because the result of ReadFile is used without a check.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    folder.Write(file, Replaced(*ReadFile(folder / file), from, to));
  }
};

TEST_F(BattleChecks, TheSoundFightIsWrittenWithOneLine) {
  // The twelve are the two data files of PackChecks, the two XML files and eight tables.
  // StartsWith also proves that no warning was printed first.
  EXPECT_THAT(Build(), testing::FieldsAre(0, testing::StartsWith("vostrel-pack: wrote out: 12 data files")));
}

TEST_F(BattleChecks, EachMistakeIsToldWithItsLineAndColumn) {
  struct Case {
    std::vector<Change> edits;
    std::string line;
  };
  const std::string sets = "src/data/Battle/sets.xml";
  const std::string ai = "src/data/Battle/ai.xml";
  std::string deep = "<behaviors><ai_set name='Deep'>";
  // Column of the 129th node, the first one beyond the depth of 128. It has to be taken before the
  // loops lengthen the text: 31 characters of opening tags, 128 node tags of 26 each, and 1
  // because columns count from 1, which makes 3360.
  const size_t deepest = deep.size() + 128 * std::string_view("<node type='SequenceNode'>").size() + 1;
  // With 130 levels there is one more node inside the first that is too deep, so the message has
  // to stand for both.
  for (int level = 0; level < 130; ++level) deep += "<node type='SequenceNode'>";
  for (int level = 0; level < 130; ++level) deep += "</node>";
  deep += "</ai_set></behaviors>";
  // The loops are closed by single cells. With 1 in place of 2, hero 21 casts skill 1, which lays
  // the trap that brings hero 21 again. In the ammo row the 1 goes three tabs after column 16, so
  // into column 19, the trap that the ammo leaves. A cooldown of 0 is treated like an empty one
  // and does not stop a loop.
  const Case cases[] = {
      {{{sets, "ActionAttack", "ActionAtack"}},
       sets + ":3:5: there is no action type ActionAtack; the known ones are ActionAnimation, ActionActorFx"},
      {{{sets, R"("rangeID" ctype="int" value="1")", R"("rangeID" ctype="int" value="0")"}},
       sets + ":4:7: property rangeID: 0 names no row of Cfg/Range.txt"},
      {{{sets, R"("trap_id" ctype="int" value="1")", R"("trap_id" ctype="int" value="2")"}},
       sets + ":10:7: property trap_id: 2 names no row of Cfg/Trap.txt"},
      {{{sets, R"("times" ctype="int")", R"("times" ctype="float")"}},
       sets + ":5:7: property times: ActionAttack reads it as int, not as float"},
      {{{sets, R"(ctype="int" value="1"/>
    </action>)",
         R"(ctype="int" value="1.5"/>
    </action>)"}},
       sets + ":5:7: property times: \"1.5\" is not an int"},
      {{{sets, R"("times" ctype="int")", R"("times" ctype="integer")"}},
       sets + ":5:7: property times: there is no ctype \"integer\""},
      {{{sets, "<action type=\"ActionTrap\">", "<action>"}}, sets + ":9:5: the action has no type, so it is left out"},
      {{{sets, "</skill_action>", "</skill_action"}}, sets + ": Error parsing end element tag in line 16"},
      {{{ai, "TryCastSkill", "TryCastSkil"}},
       ai + ":4:7: there is no AI node type TryCastSkil; the known ones are SelectorNode"},
      {{{ai, "<node type=\"TryCastSkill\"/>", "<node type=\"IsMoveable\"><node type=\"TrueNode\"/></node>"}},
       ai + ":4:31: the IsMoveable node has no room for this one, which is left out"},
      {{{ai, std::string(kAI), deep}},
       ai + ":1:" + std::to_string(deepest) +
           ": the node is nested more than 128 deep, so it and those in it are left out"},
      {{{"src/data/Cfg/HeroLevel.txt", "\t2\t", "\t1\t"}},
       sets + ":10:7: a spawning loop, which would grow without end: skill 1 (action set Lay) lays trap 1, whose "
              "hero 21 casts skill 1"},
      {{{"src/data/Cfg/HeroLevel.txt", "\t2\t", "\t3\t"}, {"src/data/Cfg/Ammo.txt", "0_0_0\t\t\t", "0_0_0\t\t\t1"}},
       sets + ":14:32: a spawning loop, which would grow without end: skill 3 (action set Shoot) shoots ammo 1 of "
              "group 1, which leaves trap 1, whose hero 21 casts skill 3"},
      {HitsCast(2, true),
       sets + ":4:7: a spawning loop, which would grow without end: skill 2 (action set Strike) hits with damage 1, "
              "whose hitSkill casts skill 2"},
      {HitsCast(2, true, "0"),
       sets + ":4:7: a spawning loop, which would grow without end: skill 2 (action set Strike) hits with damage 1, "
              "whose hitSkill casts skill 2"},
      // A trap makes entities, so that their cooldowns hold nothing.
      {HitsCast(1, false, "500"),
       sets + ":10:7: a spawning loop, which would grow without end: skill 1 (action set Lay) lays trap 1, whose "
              "hero 21 casts skill 2; skill 2 (action set Strike) hits with damage 1, whose hitSkill casts skill 1"},
  };
  for (const auto& [edits, line] : cases) {
    std::map<std::string, std::string> sound;
    for (const auto& [file, from, to] : edits) {
      // try_emplace keeps the text saved first, so a file that is edited twice in one case would
      // still be restored to its sound state.
      sound.try_emplace(file, *ReadFile(folder / file));
      Edit(file, from, to);
    }
    const Outcome outcome = Build();
    EXPECT_EQ(outcome.status, 1) << line;
    // No line break follows here, unlike in PackChecks, because several expected lines are just
    // the start of a long message, such as the list of known action types.
    EXPECT_THAT(outcome.output, HasSubstr("vostrel-pack: error: " + line)) << outcome.output;
    // Mistakes in battle files count as errors even where the message says that a node or an
    // action is left out, so nothing is written.
    EXPECT_FALSE(fs::exists(folder / "out")) << line;
    for (const auto& [file, content] : sound) folder.Write(file, content);
  }
}

TEST_F(BattleChecks, AHitThatCastsItsSkillAgainPacksWhenACooldownOrAnExclusiveSetHoldsIt) {
  // In all three rounds skill 2 hits and casts itself. An empty cooldown passes because an AST_ACT
  // set ends the one before it. An AST_STATUS set does not, so it needs a cooldown, and 1 is
  // enough. The same set with an empty cooldown or 0 is refused in the test above.
  for (const auto& [isStatus, cdTime] : {std::pair{false, ""}, {true, "1"}, {false, "500"}}) {
    std::map<std::string, std::string> sound;
    for (const auto& [file, from, to] : HitsCast(2, isStatus, cdTime)) {
      sound.try_emplace(file, *ReadFile(folder / file));
      Edit(file, from, to);
    }
    // The package stays where it is between rounds, so the later ones also show that packing over
    // an earlier package works.
    EXPECT_THAT(Build(), testing::FieldsAre(0, testing::StartsWith("vostrel-pack: wrote"))) << isStatus << cdTime;
    for (const auto& [file, content] : sound) folder.Write(file, content);
  }
}

TEST_F(PackChecks, AnyByteIsARowsFlag) {
  // The flags are a NUL and an X, and the ids are ok and no. Without the s suffix the text would
  // end at the NUL, leaving a table with no rows.
  folder.Write("src/data/Cfg/Text.txt", "id\tdesc_cn\tdesc_en\n\0ok\ta\tb\nXno\tc\td\n"s);
  EXPECT_THAT(Build(), testing::FieldsAre(0, testing::Not(HasSubstr("warning"))));
}

/// `count` lines, the `i`th of them `line(i)`.
std::string Lines(int count, const std::function<std::string(std::string)>& line) {
  // The number is handed over as text, counted from 0, so that a caller can join it straight into
  // a line of code.
  std::string lines;
  for (int i = 0; i < count; ++i) lines.append(line(std::to_string(i))).append("\n");
  return lines;
}

// The suffixes LL, ULL and i are LuaJIT's literals for 64-bit and imaginary numbers, which plain
// Lua does not parse. The cases vary how many such constants there are and where they stand:
// shared by many functions, nested in tables, or crowded into one function.
TEST_F(PackChecks, ScriptsWithAnyKindOfConstantAreCheckedAsTheClientLoadsThem) {
  struct Case {
    std::string what, code;
  };
  // Some cases repeat one constant and others make a new one on each line: ".5i" after the number
  // gives 0.5i up to 199.5i. The function with 65535 constants holds the values 0 to 65534. The
  // one with 200 locals reaches the most that Lua allows in a function.
  const Case cases[] = {
      {"functions that give a 64-bit constant",
       "local C = {}\n" + Lines(100, [](auto) { return "C[#C+1] = function() return 5LL end"; })},
      {"functions that give a complex constant",
       "local C = {}\n" + Lines(200, [](auto i) { return "C[#C+1] = function() return " + i + ".5i end"; })},
      {"constants in keys, lists and closures",
       "local C = {}\n" + Lines(300,
                                [](auto i) {
                                  // For 7 this gives a table with the key 7LL, whose function
                                  // returns 7i and a list of two more constants. Keys differ
                                  // between lines, while the list is the same in all of them.
                                  return "C[#C+1] = {[" + i + "LL] = function(...) return (" + i +
                                         "i), {-1LL, 0xffffffffffffffffULL} end}";
                                })},
      {"a function that holds 65535 constants", "local function f()\n  local t = {}\n" +
                                                    Lines(65535, [](auto i) { return "  t[1] = " + i + "ULL"; }) +
                                                    "  return t\nend\nreturn f\n"},
      {"a function of as many locals as it may",
       "local function f()\n" + Lines(200, [](auto i) { return "  local v" + i + " = " + i + "LL"; }) +
           "  return v0\nend\nreturn f\n"},
      {"a long function", "local function f(a)\n" + Lines(10'000, [](auto) { return "  a = a + 7LL"; }) +
                              "  return a\nend\nreturn f(1LL)\n"},
  };
  for (const auto& [what, code] : cases) {
    folder.Write("src/data/LuaScript/main.lua", code);
    EXPECT_THAT(Build(), testing::FieldsAre(0, testing::StartsWith("vostrel-pack: wrote out"))) << what;
    fs::remove_all(folder / "out");
  }
}

TEST_F(PackChecks, TheSamplePacksWithoutAWord) {
  // The last quote is left open on purpose. Each command below closes it, the first right away and
  // the second after adding /update to the path.
  const std::string tool = "'" + BuildFolder() + "/bin/vostrel-pack' build '" + BuildFolder() + "/sample_source";
  EXPECT_THAT(RunShell(tool + "' " + folder / "sample"),
              testing::FieldsAre(0, testing::StartsWith("vostrel-pack: wrote")));
  // This takes the package written by the command before as its base, so the two cannot change
  // places.
  EXPECT_THAT(RunShell(tool + "/update' " + folder / "updated --base " + folder / "sample"),
              testing::FieldsAre(0, testing::StartsWith("vostrel-pack: wrote")));
}

TEST_F(PackChecks, TheDocsGiveTheColumnsOfEveryTableAsTheRecordsDo) {
  const Outcome tables = RunShell("'" + BuildFolder() + "/bin/vostrel-pack' tables");
  ASSERT_EQ(tables.status, 0);
  // Known pieces are looked for first, because an empty output would be found in any document and
  // the last check would then pass for nothing.
  EXPECT_THAT(tables.output, HasSubstr("\n#### UIMisc\n"));
  EXPECT_THAT(tables.output,
              HasSubstr("exported from 英雄表.xlsx; rows are found by `id`.\n\n| column | type | cell |\n"
                        "|---|---|---|\n| `id` | `int` | `3` |\n| `name` | `std::string` | `text` |\n"));
  EXPECT_THAT(tables.output, HasSubstr("| `hero` | `CellDict<int, std::vector<int>>` | `3:[3,3],3:[3,3]` |\n"));
  // The whole output has to stand in the document as one unbroken piece, so a new or renamed
  // column in a record fails here until the document has it too.
  EXPECT_THAT(ReadFile(SourceFolder() + "/docs/formats.md").value(), HasSubstr(tables.output))
      << "run `vostrel-pack tables` and put its output in docs/formats.md";
}

}  // namespace
}  // namespace vostrel
