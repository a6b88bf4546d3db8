/*
 * Builds packages from a small source tree in a temporary folder and checks them in two ways: by
 * loading them back as a package, and by reading assets through the engine's own loaders. Some
 * tests call BuildPackage directly, while those about warnings and exit statuses run the
 * command-line tool through a shell. A read through the loaders first needs StorageFolders::Set to
 * point at the built package.
 */
#include "pack/build.h"

#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "engine/assets/builtin.h"
#include "engine/base/files.h"
#include "engine/host/storage_folders.h"
#include "pack/package.h"
#include "res/load/res_mgr.h"
#include "res/update/res_helper.h"
#include "support/folders.h"
#include "support/shell.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;
using namespace std::string_literals;

class PackBuild : public testing::Test {
 protected:
  PackBuild() {
    folder.Write("src/builtin/Internal/Env/env.json", "{}");
    folder.Write("src/builtin/Texts/tips.txt", "plain tips");
    folder.Write("src/builtin/VersionTag.txt", "{\"version\": 1}");
    folder.Write("src/data/Cfg/UI.txt", "the table's header\n");
    folder.Write("src/data/LuaScript/a.b.lua", "return 1");
    folder.Write("src/data/.gitkeep", "");
  }

  // The tool runs from inside the temporary folder, so arguments such as "src out" are relative to
  // it. They are left unquoted for the shell to split into words.
  Outcome RunTool(const std::string& arguments) const {
    return RunShell("cd '" + folder.path() + "' && '" + BuildFolder() + "/bin/vostrel-pack' " + arguments);
  }

  // Must stay declared before source and out, whose initialisers use it.
  TempFolder folder;
  const std::string source = folder / "src";
  const std::string out = folder / "out";
};

TEST_F(PackBuild, TheClientReadsWhatWasPacked) {
  BuildPackage(source, out);
  EXPECT_THAT(ReadFile(out + "/bin/61442915a1ba2d6bb1547cde12b34061.bytes"),
              testing::Optional(testing::Ne("the table")));
  EXPECT_EQ(Package::Load(out).files.size(), 6);

  StorageFolders::Set(out, folder / "data");
  EXPECT_EQ(ResHelper::LoadTextBytesBySuffix("", "Cfg/UI.txt", ".txt").GetText(), "the table's header\n");
  // Only the last extension is dropped from a name: a.b.lua is asked for as "a.b".
  EXPECT_EQ(ResHelper::LoadTextBytes("LuaScript", "a.b").GetText(), "return 1");
  EXPECT_EQ(ResMgr::LoadResourcesTextBytes("", "VersionTag.txt", true).GetText(), "{\"version\": 1}");
  EXPECT_EQ(Builtin::ReadBytes("Texts/tips"), "plain tips");
}

TEST_F(PackBuild, SlipsInTablesArePackedWithAWarning) {
  folder.Write("src/data/Cfg/Text.txt",
               "id\tdesc_cn\tdesc_en\n0a\tb\tc\n0d\te\tf\r\n\0g\th\ti\n3j\tk\tl\n0m\n04\t5\t6"s);
  // Both rows have seven cells under a one-column header, yet no warning is expected because the
  // extra cells are empty.
  folder.Write("src/data/Cfg/Sound.txt", "id\n01\t\t\t\t\t\t\n32\t\t\t\t\t\t\n");
  folder.Write("src/data/Cfg/Empty.txt", "");
  const auto [status, errors] = RunTool("build src out");
  EXPECT_EQ(status, 0);
  // The regex has to match the entire output, so an additional warning or a different order fails
  // the test.
  EXPECT_THAT(errors, testing::MatchesRegex("[^\n]*Empty.txt: names no table[^\n]*\n"
                                            "[^\n]*Text.txt:3: a carriage return[^\n]*\n"
                                            "[^\n]*Text.txt:7: the last row has no line feed[^\n]*\n"
                                            "[^\n]*Text.txt:6: the row has 1 cells and TextCfg has 3 columns[^\n]*\n"
                                            "vostrel-pack: wrote out: [^\n]*\n"));
}

TEST_F(PackBuild, TheSameTreeGivesTheSameBytesWhateverWasThereBefore) {
  BuildPackage(source, folder / "first");
  const std::string stale = folder.Write("src/data/stale.txt", "stale");
  BuildPackage(source, out);
  fs::remove(stale);
  // Building over a package that held stale.txt must drop it, and the trailing slash must not
  // change the target.
  BuildPackage(source, out + "/");
  EXPECT_EQ(Package::Load(out).files, Package::Load(folder / "first").files);
}

TEST_F(PackBuild, ATreeIsLaidOverACopyOfItsBase) {
  BuildPackage(source, folder / "base");
  const Package before = Package::Load(folder / "base");
  folder.Write("over/builtin/Internal/Env/env.json", R"({"TextFileRTRD": "blobs"})");
  // Replaces tips.txt despite the other extension, which is why the file count stays equal to the
  // base's.
  folder.Write("over/builtin/Texts/tips.yml", "new tips");
  folder.Write("over/data/Cfg/UI.txt", "new table");
  BuildPackage(folder / "over", out, folder / "base");

  EXPECT_EQ(Package::Load(folder / "base").files, before.files);
  EXPECT_EQ(Package::Load(out).files.size(), before.files.size());
  StorageFolders::Set(out, folder / "data");
  EXPECT_EQ(ResHelper::LoadTextBytes("Cfg", "UI").GetText(), "new table");
  // This script comes from the base alone and must stay readable under the overlay's changed
  // env.json.
  EXPECT_EQ(ResHelper::LoadTextBytes("LuaScript", "a.b").GetText(), "return 1");
  EXPECT_EQ(Builtin::ReadBytes("Texts/tips"), "new tips");
}

TEST_F(PackBuild, ABadTreeNamesTheFileAndLeavesTheOldPackage) {
  BuildPackage(source, out);
  const Package before = Package::Load(out);
  const auto expectRefused = [&](const std::string& named) {
    EXPECT_THAT([&] { BuildPackage(source, out); }, ThrowsMessage<std::exception>(HasSubstr(named)));
    EXPECT_EQ(Package::Load(out).files, before.files);
    // The two entries are src and out, so a refused build may leave no partial output beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
  };

  // Each twin differs from an existing file only by extension, so both would claim one asset name.
  for (const char* twin : {"data/Cfg/UI.xml", "builtin/Texts/tips.xml"}) {
    const std::string file = folder.Write(std::string("src/") + twin, "");
    expectRefused(twin);
    // Removed so that the next refusal can have only its own cause.
    fs::remove(file);
  }
  fs::create_symlink("nowhere", source + "/data/dangling.txt");
  expectRefused("dangling.txt");
  fs::remove(source + "/data/dangling.txt");
  // Broken JSON, a value that is not a string, and a path that climbs out of its folder. These
  // come last because env.json is not restored.
  for (const char* settings : {"{", R"({"TextFileRTRD": 1})", R"({"TextFileRTRD": "../escape"})"}) {
    folder.Write("src/builtin/Internal/Env/env.json", settings);
    expectRefused("env.json");
  }
}

TEST_F(PackBuild, OnlyAPackageIsEverReplaced) {
  const std::string precious = folder.Write("out/precious.txt", "keep");
  // In turn: a folder that is no package, a plain file, the source itself, its parent, and a
  // folder inside it.
  for (const std::string& target : {out, precious, source, folder.path(), source + "/data/out"}) {
    EXPECT_THROW(BuildPackage(source, target), PackError) << target;
  }
  EXPECT_EQ(ReadFile(precious), "keep");
  EXPECT_THROW(BuildPackage(source, folder / "new", out), PackError);
}

TEST_F(PackBuild, TheToolReportsThroughItsExitStatus) {
  EXPECT_EQ(RunTool("build src out").status, 0);
  // The base may be the very package being replaced.
  EXPECT_EQ(RunTool("build src out --base out").status, 0);
  EXPECT_EQ(RunTool("build src").status, 2);
  EXPECT_THAT(RunTool("build nowhere new"), testing::FieldsAre(1, HasSubstr("nowhere: not a source tree")));
  EXPECT_FALSE(fs::exists(folder / "new"));
}

}  // namespace
}  // namespace vostrel
