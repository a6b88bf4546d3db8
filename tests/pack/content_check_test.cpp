#include <filesystem>
#include <functional>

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
    folder.Write("src/data/Cfg/Text.txt", "id\tdesc_cn\tdesc_en\n0ok\t确定\tOK\n0no\t取消\tCancel\n");
    folder.Write("src/data/LuaScript/main.lua", "local x = 1\nreturn x\n");
    folder.Write("src/bundles/UI/Panel.bundle/Panel.json", kPanel);
  }

  Outcome Build() const {
    return RunShell("cd '" + folder.path() + "' && '" + BuildFolder() + "/bin/vostrel-pack' build src out");
  }

  TempFolder folder;
};

TEST_F(PackChecks, TheSoundTreeIsWrittenWithOneLine) {
  EXPECT_THAT(Build(), testing::FieldsAre(0, testing::MatchesRegex("vostrel-pack: wrote out: 2 data files, 1 bundle, 2 "
                                                                   "built-in resources; [12] KiB\n")));
  EXPECT_TRUE(fs::exists(folder / "out/.vostrel-package"));
}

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
    const std::optional<std::string> sound = ReadFile(folder / file);
    folder.Write(file, content);
    const Outcome outcome = Build();
    EXPECT_EQ(outcome.status, status) << line;
    EXPECT_THAT(outcome.output, HasSubstr("vostrel-pack: " + line + "\n")) << outcome.output;
    EXPECT_EQ(fs::exists(folder / "out"), status == 0) << line;
    fs::remove_all(folder / "out");
    if (sound) {
      folder.Write(file, *sound);
    } else {
      fs::remove(folder / file);
    }
  }
}

TEST_F(PackChecks, AnyByteIsARowsFlag) {
  folder.Write("src/data/Cfg/Text.txt", "id\tdesc_cn\tdesc_en\n\0ok\ta\tb\nXno\tc\td\n"s);
  EXPECT_THAT(Build(), testing::FieldsAre(0, testing::Not(HasSubstr("warning"))));
}

/// `count` lines, the `i`th of them `line(i)`.
std::string Lines(int count, const std::function<std::string(std::string)>& line) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines.append(line(std::to_string(i))).append("\n");
  return lines;
}

TEST_F(PackChecks, ScriptsWithAnyKindOfConstantAreCheckedAsTheClientLoadsThem) {
  struct Case {
    std::string what, code;
  };
  const Case cases[] = {
      {"functions that give a 64-bit constant",
       "local C = {}\n" + Lines(100, [](auto) { return "C[#C+1] = function() return 5LL end"; })},
      {"functions that give a complex constant",
       "local C = {}\n" + Lines(200, [](auto i) { return "C[#C+1] = function() return " + i + ".5i end"; })},
      {"constants in keys, lists and closures",
       "local C = {}\n" + Lines(300,
                                [](auto i) {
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
  const std::string tool = "'" + BuildFolder() + "/bin/vostrel-pack' build '" + BuildFolder() + "/sample_source";
  EXPECT_THAT(RunShell(tool + "' " + folder / "sample"),
              testing::FieldsAre(0, testing::StartsWith("vostrel-pack: wrote")));
  EXPECT_THAT(RunShell(tool + "/update' " + folder / "updated --base " + folder / "sample"),
              testing::FieldsAre(0, testing::StartsWith("vostrel-pack: wrote")));
}

TEST_F(PackChecks, TheDocsGiveTheColumnsOfEveryTableAsTheRecordsDo) {
  const Outcome tables = RunShell("'" + BuildFolder() + "/bin/vostrel-pack' tables");
  ASSERT_EQ(tables.status, 0);
  EXPECT_THAT(tables.output, HasSubstr("\n#### UIMisc\n"));
  EXPECT_THAT(tables.output,
              HasSubstr("exported from 英雄表.xlsx; rows are found by `id`.\n\n| column | type | cell |\n"
                        "|---|---|---|\n| `id` | `int` | `3` |\n| `name` | `std::string` | `text` |\n"));
  EXPECT_THAT(tables.output, HasSubstr("| `hero` | `CellDict<int, std::vector<int>>` | `3:[3,3],3:[3,3]` |\n"));
  EXPECT_THAT(ReadFile(SourceFolder() + "/docs/formats.md").value(), HasSubstr(tables.output))
      << "run `vostrel-pack tables` and put its output in docs/formats.md";
}

}  // namespace
}  // namespace vostrel
